print(greeting + " again");

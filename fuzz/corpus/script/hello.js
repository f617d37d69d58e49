var greeting = "hello";
print(greeting, 1 + 2);

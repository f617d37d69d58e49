print("before");

null.x;

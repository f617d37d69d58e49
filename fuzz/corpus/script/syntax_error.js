print("before");
var x = (1;

var N = 50000;

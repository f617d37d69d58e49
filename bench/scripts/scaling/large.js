var N = 200000;

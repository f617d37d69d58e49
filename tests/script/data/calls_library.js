print("calling");
fail();

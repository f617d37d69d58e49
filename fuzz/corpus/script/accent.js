print("\u00e9".length, "é" == "\u00e9")

// Now an interface.
interface NowInterface {}

// Now abstract.
abstract class NowAbstract {}

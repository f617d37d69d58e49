// Now below the class that it was above.
class Lower extends Upper {}

class Upper {}

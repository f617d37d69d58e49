// Now below the interface that it was above.
interface CircleB extends CircleA {}

interface CircleA {}

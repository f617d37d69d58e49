public interface Named {
    int CONSTANT = 12;

    String named();
}

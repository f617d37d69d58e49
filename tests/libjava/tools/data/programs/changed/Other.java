class Other {
    private static void hidden() {}
}

package jp.co.ombrel.lang;

public final class CLDR {
    long peer;
}

package jp.co.ombrel.lang;

/**
 * The Java face of one native class-loader record. The virtual machine makes these objects and
 * reads "peer", which must stay the first field: its first word is the record.
 */
public final class CLDR {
    private long peer;

    private CLDR() {
    }
}

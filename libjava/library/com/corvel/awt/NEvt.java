package com.corvel.awt;

/**
 * One native event as the event thread takes it from the native queue. The natives fill these
 * fields by name, in this order.
 */
final class NEvt {
    /** The id of the component's peer that the event is for; 0 for applet events. */
    int wnd;
    /** The event's code, as XrwEvtQ names them. */
    int id;
    int x;
    int y;
    int data1;
    int data2;
    int keycode;
    int keychar;
    int modifiers;
}

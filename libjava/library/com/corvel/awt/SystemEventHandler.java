package com.corvel.awt;

/** Takes the events that the browser's side posts about applets. */
public interface SystemEventHandler {
    /** An applet event: its code, the applet's native record, and the event's words. */
    void systemEvent(int id, int x, int y, int data1);
}

package com.corvel.awt;

/**
 * Placeholder until the component peers arrive: the drawing natives name the peer class of a
 * component, which has no window here, so contexts, metrics and images are made without one.
 * This file goes when the peers land.
 */
class CompImpl {
    // The natives read a peer's `id`; 0 is a peer without a native side.
    int id;
}

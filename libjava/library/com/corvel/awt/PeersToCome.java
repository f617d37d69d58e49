package com.corvel.awt;

import java.awt.FileDialog;
import java.awt.peer.FileDialogPeer;

/**
 * Placeholder until the peer of file dialogs arrives: their
 * components get no native peer and stay unshown. This class goes when they land.
 */
final class PeersToCome {
    private PeersToCome() {
    }

    static FileDialogPeer fileDialog(FileDialog target) {
        return null;
    }
}

package com.corvel.awt;

import java.awt.FileDialog;
import java.awt.ScrollPane;
import java.awt.peer.FileDialogPeer;
import java.awt.peer.ScrollPanePeer;

/**
 * Placeholder until the peers of scroll panes and file dialogs arrive: their
 * components get no native peer and stay unshown. This class goes when they land.
 */
final class PeersToCome {
    private PeersToCome() {
    }

    static ScrollPanePeer scrollPane(ScrollPane target) {
        return null;
    }

    static FileDialogPeer fileDialog(FileDialog target) {
        return null;
    }
}

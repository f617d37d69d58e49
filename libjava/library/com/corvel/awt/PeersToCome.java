package com.corvel.awt;

import java.awt.FileDialog;
import java.awt.ScrollPane;
import java.awt.TextArea;
import java.awt.TextField;
import java.awt.peer.FileDialogPeer;
import java.awt.peer.ScrollPanePeer;
import java.awt.peer.TextAreaPeer;
import java.awt.peer.TextFieldPeer;

/**
 * Placeholder until the peers of scroll panes, text components and file dialogs arrive: their
 * components get no native peer and stay unshown. This class goes when they land.
 */
final class PeersToCome {
    private PeersToCome() {
    }

    static TextFieldPeer textField(TextField target) {
        return null;
    }

    static ScrollPanePeer scrollPane(ScrollPane target) {
        return null;
    }

    static TextAreaPeer textArea(TextArea target) {
        return null;
    }

    static FileDialogPeer fileDialog(FileDialog target) {
        return null;
    }
}

package com.corvel.awt;

import java.awt.Button;
import java.awt.Checkbox;
import java.awt.Choice;
import java.awt.FileDialog;
import java.awt.Label;
import java.awt.List;
import java.awt.ScrollPane;
import java.awt.Scrollbar;
import java.awt.TextArea;
import java.awt.TextField;
import java.awt.peer.ButtonPeer;
import java.awt.peer.CheckboxPeer;
import java.awt.peer.ChoicePeer;
import java.awt.peer.FileDialogPeer;
import java.awt.peer.LabelPeer;
import java.awt.peer.ListPeer;
import java.awt.peer.ScrollPanePeer;
import java.awt.peer.ScrollbarPeer;
import java.awt.peer.TextAreaPeer;
import java.awt.peer.TextFieldPeer;

/**
 * Placeholder until the peers of controls arrive: their components get no native peer and stay
 * unshown. This class goes when they land.
 */
final class PeersToCome {
    private PeersToCome() {
    }

    static ButtonPeer button(Button target) {
        return null;
    }

    static TextFieldPeer textField(TextField target) {
        return null;
    }

    static LabelPeer label(Label target) {
        return null;
    }

    static ListPeer list(List target) {
        return null;
    }

    static CheckboxPeer checkbox(Checkbox target) {
        return null;
    }

    static ScrollbarPeer scrollbar(Scrollbar target) {
        return null;
    }

    static ScrollPanePeer scrollPane(ScrollPane target) {
        return null;
    }

    static TextAreaPeer textArea(TextArea target) {
        return null;
    }

    static ChoicePeer choice(Choice target) {
        return null;
    }

    static FileDialogPeer fileDialog(FileDialog target) {
        return null;
    }
}

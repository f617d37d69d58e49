package com.corvel.awt;

import java.awt.CheckboxMenuItem;
import java.awt.Dialog;
import java.awt.FileDialog;
import java.awt.Frame;
import java.awt.Menu;
import java.awt.MenuBar;
import java.awt.MenuItem;
import java.awt.PopupMenu;
import java.awt.ScrollPane;
import java.awt.TextArea;
import java.awt.TextField;
import java.awt.Window;
import java.awt.peer.CheckboxMenuItemPeer;
import java.awt.peer.DialogPeer;
import java.awt.peer.FileDialogPeer;
import java.awt.peer.FramePeer;
import java.awt.peer.MenuBarPeer;
import java.awt.peer.MenuItemPeer;
import java.awt.peer.MenuPeer;
import java.awt.peer.PopupMenuPeer;
import java.awt.peer.ScrollPanePeer;
import java.awt.peer.TextAreaPeer;
import java.awt.peer.TextFieldPeer;
import java.awt.peer.WindowPeer;

/**
 * Placeholder until the peers of controls, frames, dialogs and menus arrive: their components get
 * no native peer and stay unshown, and a bare window gets a peer without a platform window. This
 * class goes when they land.
 */
final class PeersToCome {
    private PeersToCome() {
    }

    static WindowPeer window(XrwToolkit toolkit, Window target) {
        return new WndImpl(toolkit, target);
    }

    static FramePeer frame(Frame target) {
        return null;
    }

    static DialogPeer dialog(Dialog target) {
        return null;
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

    static MenuBarPeer menuBar(MenuBar target) {
        return null;
    }

    static MenuPeer menu(Menu target) {
        return null;
    }

    static PopupMenuPeer popupMenu(PopupMenu target) {
        return null;
    }

    static MenuItemPeer menuItem(MenuItem target) {
        return null;
    }

    static CheckboxMenuItemPeer checkboxMenuItem(CheckboxMenuItem target) {
        return null;
    }

    static FileDialogPeer fileDialog(FileDialog target) {
        return null;
    }
}

package com.corvel.awt;

import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.Image;
import java.awt.image.ColorModel;
import java.awt.image.DirectColorModel;
import java.awt.image.ImageObserver;
import java.awt.image.ImageProducer;
import java.awt.peer.FontPeer;
import java.net.URL;

/**
 * Placeholder until the Java classes of graphics contexts, fonts and images arrive: the toolkit
 * makes none of them yet. This class goes when they land.
 */
final class DrawingToCome {
    /** The screen's pixels: 5-6-5. */
    private static final ColorModel SCREEN = new DirectColorModel(16, 0xF800, 0x07E0, 0x001F);

    private DrawingToCome() {
    }

    static ColorModel colorModel() {
        return SCREEN;
    }

    static FontPeer fontPeer(String name, int style) {
        return null;
    }

    static FontMetrics fontMetrics(Font font) {
        return null;
    }

    static Graphics graphics(CompImpl peer) {
        return null;
    }

    static Image offscreenImage(CompImpl peer, int width, int height) {
        return null;
    }

    static Image image(String file) {
        return null;
    }

    static Image image(URL url) {
        return null;
    }

    static Image createImage(ImageProducer producer) {
        return null;
    }

    static Image createImage(byte[] data, int offset, int length) {
        return null;
    }

    static boolean prepareImage(Image image, int width, int height, ImageObserver observer) {
        return false;
    }

    static int checkImage(Image image, int width, int height, ImageObserver observer) {
        return 0;
    }
}

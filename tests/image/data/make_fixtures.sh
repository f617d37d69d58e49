#!/bin/sh
# Makes the small pictures that the image tests decode, and beside each the frames that another
# decoder reads from it, as a PAM file. Run it here; the results are committed.
set -eu

convert rose: -resize 13x9\! picture.png
convert picture.png -alpha set -channel A -fx 'i<4?0:(i<8?0.5:1)' +channel translucent.png

convert picture.png rgb.png
convert translucent.png rgba.png
convert picture.png -colors 7 -transparent "$(convert picture.png -colors 7 -format '%[pixel:p{0,0}]' info:)" \
    -define png:color-type=3 palette_trns.png
convert picture.png -colorspace Gray -depth 16 gray16.png
convert translucent.png -interlace PNG interlaced.png

convert picture.png plain.gif
convert picture.png -interlace GIF interlaced.gif
convert translucent.png transparent.gif
convert -delay 7 -loop 3 -dispose None picture.png \( picture.png -negate -resize 6x4\! \) \
    -dispose Background \( translucent.png -crop 5x5+6+3 \) \
    -dispose Previous \( picture.png -crop 4x4+1+1 -negate \) picture.png animated.gif

convert picture.png bmp2:core24.bmp
convert picture.png -colors 2 -type palette bmp3:mono.bmp
convert picture.png -colors 12 -type palette bmp3:palette4.bmp
convert picture.png -colors 200 -type palette -compress None bmp3:palette8.bmp
convert picture.png -colors 200 -type palette -compress RLE bmp3:rle8.bmp
convert translucent.png bmp:alpha32.bmp

convert picture.png -quality 85 baseline.jpg
convert picture.png -interlace Plane progressive.jpg
convert picture.png -colorspace Gray grey.jpg
convert picture.png -colorspace CMYK cmyk.jpg
convert picture.png -define jpeg:restart-interval=1 restarts.jpg

convert picture.png wbmp:picture.wbmp
convert -delay 10 picture.png translucent.png \( picture.png -negate \) frames.mng
convert translucent.png translucent.jng
convert rgba.png -alpha extract -interlace PNG -strip -define png:color-type=0 \
    -define png:bit-depth=8 grey_interlaced.png
convert -size 2x1 xc:'#0000FF' -fill '#00FF00' -draw 'point 1,0' -strip -define png:color-type=2 \
    two_pixels.png

for file in rgb.png rgba.png palette_trns.png gray16.png interlaced.png; do
    pngtopam -alphapam "$file" | pamdepth 255 > "$file.pam"
done
for file in *.gif *.bmp *.jpg *.wbmp *.mng *.jng; do
    convert "$file" -coalesce -depth 8 -type TrueColorAlpha pam:"$file.pam"
done
rm picture.png translucent.png

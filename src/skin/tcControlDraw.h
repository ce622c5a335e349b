// tcControlDraw: image-strip helpers shared by the skin controls (section size, section drawing).
#pragma once

#include <QColor>
#include <QSize>

class QPainter;
class tcGuiImage;
class tcGuiObject;

// One section of an image strip as loaded; an image whose file is missing counts with its
// 20 x 20 placeholder size. An empty size without an image.
QSize image_section_size(const tcGuiImage* image);
// Section c of the image at (x, y); the placeholder when there is no image or no such section.
void draw_image_section(QPainter* p, const tcGuiImage* image, int x, int y, int c);
// Section count of an image; 0 without one.
int image_sections(const tcGuiImage* image);
// Finishes the image and gives the object the size of one section; nothing without an image.
void take_section_size(tcGuiObject* o, tcGuiImage* image);
// Finishes the image and gives the object the image's width and height where the skin gave it none
// (0); nothing without an image.
void take_image_size_where_unset(tcGuiObject* o, tcGuiImage* image);
// The object's text, top left, drawn in the given colour instead of its text colour.
void draw_text_in(QPainter* p, tcGuiObject* o, QRgb colour);

// Background painting: a question's background (default, fill effect or picture) drawn onto a painter.
#pragma once
#include "RasterCanvas.h"

class QPainter;
class TBKG;

// Draws the background over rect. The area starts at the painter's origin: the fill effect and the
// picture styles are placed relative to (0, 0), only the stretched picture fills rect itself. Nothing
// is drawn for the default background, an empty picture or values outside the known ones.
void PaintBackground(const TBKG& background, QPainter& canvas, const TRect& rect);

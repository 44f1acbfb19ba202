// The program's own pictures, drawn in code: the splash and about pictures and the toolbar glyphs with
// their greyed set for the disabled state.
#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

QPixmap SplashPicture();  // 400 x 166
QPixmap AboutPicture();   // 64 x 64
// A 24 x 24 toolbar picture by name ("new", "open", "save", "pointer", "label", "edit", "memo", "image",
// "check", "combo", "addquery", "insertquery", "deletequery", "back", "forward"), normal and greyed.
QIcon ToolbarIcon(const QString& name);
QPixmap ToolbarPicture(const QString& name);
QPixmap Greyed(const QPixmap& picture);

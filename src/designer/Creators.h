// The six object creators: each makes an object of its kind on the design surface with the kind's fixed
// settings, a component name and a provisional object name, and routes its mouse to the object editor.
// The question record reader uses the same creators, so a read object behaves like a placed one.
#pragma once
#include "TestQuery.h"

#include <QString>

class QWidget;
class TObjectEditor;
class TPicture;
class TTestDocument;

class TObjectCreators : public TObjectStreamer {
public:
  // editor may be null (no mouse handling, as in the command-line tool).
  TObjectCreators(TTestDocument& document, QWidget* surface, TObjectEditor* editor);

  QWidget* NewLabel(int x, int y, const QString& caption);
  QWidget* NewEdit(int x, int y, const QString& text, int width);
  QWidget* NewMemo(int x, int y, const QString& text, int width, int height);
  QWidget* NewImage(int x, int y, const TPicture* picture, int width, int height);
  QWidget* NewCheckBox(int x, int y, const QString& caption);
  QWidget* NewComboBox(int x, int y, int width);

  // Question record entries.
  void WriteObject(QWidget* object, QIODevice& stream) override;
  QWidget* ReadObject(uint8_t tag, QIODevice& stream) override;

  QWidget* Surface() const { return surface_; }

private:
  template <class T> T* Create(int x, int y);
  void ReadFields(QWidget* object, QIODevice& stream);

  TTestDocument& doc_;
  QWidget* surface_;
  TObjectEditor* editor_;
};

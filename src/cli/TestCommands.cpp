// kvizorium-tool dump|check|resave|render: test files without the editor window. The questions are read
// with the same object creators as in the program, onto a design surface that is never shown.
#include "Colors.h"
#include "Commands.h"
#include "Creators.h"
#include "Document.h"
#include "Editor.h"
#include "Errors.h"
#include "StreamUtil.h"
#include "TestFileIO.h"
#include "TestObjects.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

namespace {
// A small ordered JSON writer: the keys come out in the order of the stored fields.
class TJson {
public:
  // The JSON built so far; callers read it once the outermost Close is done.
  QString text;
  // The bracket is separated like a value, so an object or array can be an element or follow a
  // Key; its first child then gets no comma.
  void Open(QChar c) {
    Separator();
    text += c;
    first_ = true;
  }
  // After a closed container the next sibling needs a comma.
  void Close(QChar c) {
    text += c;
    first_ = false;
  }
  void Key(const char* key) {
    Separator();
    text += Quote(QString::fromLatin1(key)) + QStringLiteral(": ");
    first_ = true; // the value follows without a comma
    afterKey_ = true;
  }
  void Value(const QString& raw) {
    Separator();
    text += raw;
  }
  void Str(const char* key, const QString& v) { Key(key), Value(Quote(v)); }
  void Num(const char* key, qint64 v) { Key(key), Value(QString::number(v)); }
  void Bool(const char* key, bool v) {
    Key(key), Value(v ? QStringLiteral("true") : QStringLiteral("false"));
  }
  void StrList(const char* key, const QStringList& l) {
    Key(key);
    Open(QLatin1Char('['));
    for (const QString& s : l)
      Value(Quote(s));
    Close(QLatin1Char(']'));
  }
  static QString Quote(const QString& s) {
    QString r = QStringLiteral("\"");
    for (QChar c : s) {
      switch (c.unicode()) {
      case '"':
        r += QStringLiteral("\\\"");
        break;
      case '\\':
        r += QStringLiteral("\\\\");
        break;
      case '\n':
        r += QStringLiteral("\\n");
        break;
      case '\r':
        r += QStringLiteral("\\r");
        break;
      case '\t':
        r += QStringLiteral("\\t");
        break;
      default:
        if (c.unicode() < 0x20)
          r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          r += c;
      }
    }
    return r + QLatin1Char('"');
  }

private:
  // Trace for Open('{'), Key("A"), Value("1"), Key("B"): Open sets first_, so Key A adds no comma;
  // Value finds afterKey_ and adds nothing; Key B finds first_ false and adds ", ", giving {"A":
  // 1, "B": .
  void Separator() {
    if (afterKey_) {
      afterKey_ = false;
      first_ = false;
      return;
    }
    if (!first_) text += QStringLiteral(", ");
    first_ = false;
  }
  bool first_ = true;
  bool afterKey_ = false;
};

// The byte count of a picture as a picture record stores it.
qint64 PictureBytes(const TGraphic& g) {
  // The whole picture is serialized into a memory buffer only to measure it, so each dump pays one
  // save per picture.
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  g.SaveToStream(b);
  return b.size();
}

void Picture(TJson& j, const char* key, const TPicture& p) {
  j.Key(key);
  // A picture without a graphic is written as null rather than an object.
  if (!p.Graphic()) {
    j.Value(QStringLiteral("null"));
    return;
  }
  j.Open(QLatin1Char('{'));
  j.Str("Class", p.Graphic()->ClassName());
  j.Num("Bytes", PictureBytes(*p.Graphic()));
  j.Num("Width", p.Width());
  j.Num("Height", p.Height());
  j.Close(QLatin1Char('}'));
}

void Font(TJson& j, const TFont& f) {
  j.Key("Font");
  j.Open(QLatin1Char('{'));
  j.Str("Name", f.Name);
  j.Num("Size", f.Size);
  j.Num("Charset", f.Charset);
  j.Num("Pitch", int(f.Pitch));
  j.Num("Color", f.Color);
  j.Bool("Bold", f.Bold);
  j.Bool("Italic", f.Italic);
  j.Bool("Underline", f.Underline);
  j.Bool("StrikeOut", f.StrikeOut);
  j.Close(QLatin1Char('}'));
}

// Keys come in a fixed order: kind, class, name, the text field of the object's type, position,
// size, image properties, check state and font. Width is written only for images, edits, memos and
// combo boxes, and Height only for images and memos.
void Object(TJson& j, QWidget* w) {
  TTestObject* o = AsTestObject(w);
  j.Open(QLatin1Char('{'));
  j.Num("Kind", o->Kind());
  j.Str("Class", QString::fromLatin1(w->metaObject()->className()));
  j.Str("ObjectName", o->ObjectName);
  if (auto* l = dynamic_cast<TTestLabel*>(w)) {
    j.Str("Caption", l->Caption());
  } else if (auto* e = dynamic_cast<TTestEdit*>(w)) {
    j.Str("Text", e->Text());
  } else if (auto* c = dynamic_cast<TTestCheckBox*>(w)) {
    j.Str("Caption", c->Caption());
  } else if (auto* m = dynamic_cast<TTestMemo*>(w)) {
    j.StrList("Lines", m->Lines());
  } else if (auto* k = dynamic_cast<TTestComboBox*>(w)) {
    j.StrList("Items", k->Items);
    j.Num("CorrectIndex", k->CorrectIndex);
  }
  j.Num("Left", w->x());
  j.Num("Top", w->y());
  const TObjectKind kind = o->Kind();
  if (kind == okImage || kind == okEdit || kind == okMemo || kind == okComboBox) j.Num("Width", w->width());
  if (kind == okImage || kind == okMemo) j.Num("Height", w->height());
  if (auto* i = dynamic_cast<TTestImage*>(w)) {
    j.Bool("AutoSize", i->AutoSize);
    j.Bool("Center", i->Center);
    j.Bool("Stretch", i->Stretch);
    j.Bool("Transparent", i->Transparent);
    j.Bool("HasPicture", i->HasPicture());
    Picture(j, "Picture", i->Picture());
  }
  if (auto* c = dynamic_cast<TTestCheckBox*>(w)) j.Bool("Checked", c->Checked());
  if (auto* f = dynamic_cast<TFontedObject*>(o)) Font(j, f->Font());
  j.Close(QLatin1Char('}'));
}

// StepAllowed and ExitAllowed are written under the keys StepCheck and ExitCheck. Each query's
// Background is dereferenced, so every query read must carry one.
QString Dump(const TTestFileContent& t) {
  TJson j;
  j.Open(QLatin1Char('{'));
  j.Bool("Protected", t.Header.Protected);
  j.Bool("StepCheck", t.StepAllowed);
  j.Bool("ExitCheck", t.ExitAllowed);
  j.Key("Queries");
  j.Open(QLatin1Char('['));
  for (const TTestQuery* q : t.Queries) {
    j.Open(QLatin1Char('{'));
    j.Num("Points", q->Points);
    j.Bool("Timed", q->Timed);
    j.Num("TimeLimit", q->TimeLimit);
    j.Bool("MultipleAnswers", q->MultipleAnswers);
    j.Key("Background");
    j.Open(QLatin1Char('{'));
    const TBKG& b = *q->Background;
    j.Num("BackType", int(b.BackType));
    j.Num("ImageType", int(b.ImageType));
    j.Str("FillStyle", FillStyleToName(b.FillStyle));
    j.Num("StartColor", b.StartColor);
    j.Num("EndColor", b.EndColor);
    Picture(j, "Picture", b.Picture);
    j.Close(QLatin1Char('}'));
    j.Key("Objects");
    j.Open(QLatin1Char('['));
    for (QWidget* o : q->Objects)
      Object(j, o);
    j.Close(QLatin1Char(']'));
    j.Close(QLatin1Char('}'));
  }
  j.Close(QLatin1Char(']'));
  j.Key("Table");
  j.Open(QLatin1Char('['));
  for (const TTableRow& r : t.Rows) {
    j.Open(QLatin1Char('{'));
    j.Str("Limit", r.Limit);
    j.Str("Grade", r.Grade);
    j.Close(QLatin1Char('}'));
  }
  j.Close(QLatin1Char(']'));
  j.Close(QLatin1Char('}'));
  return j.text + QLatin1Char('\n');
}

// A headless design surface with its document: the objects of the file are made on it.
struct TWorkspace {
  // Members are built in declaration order: the surface needs the document and the creators need
  // both, so reordering them would hand out unbuilt objects.
  TTestDocument doc;
  TEditorSettings settings{false, 8, true};
  TEditorForm surface{doc};
  TObjectCreators creators{doc, &surface, nullptr};
  // Registering the creators makes reading build the objects on this surface; the destructor
  // unregisters them so nothing keeps a pointer into a destroyed workspace.
  TWorkspace() {
    surface.SetSettings(&settings);
    SetObjectStreamer(&creators);
  }
  ~TWorkspace() { SetObjectStreamer(nullptr); }
};

// Reads the file; a protected test asks for its password on standard input. Returns an exit code
// when the command must stop, -1 to go on.
int Load(const QString& path, TTestFileContent& content) {
  // Only EKvzError is turned into exit code 2 here; other exceptions leave the command.
  try {
    ReadTestFile(path, content);
  } catch (const EKvzError& e) {
    Err(e.Message() + QLatin1Char('\n'));
    return 2;
  }
  if (content.Header.Protected) {
    // One line from standard input, read even when it is empty; a trailing carriage return is
    // dropped so input ending in CRLF still matches. A wrong password exits with 3.
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (QString::fromUtf8(line.c_str()) != content.Header.Password) {
      Err(QStringLiteral("A jelszó nem megfelelő!\n"));
      return 3;
    }
  }
  // -1 is the go-on value because every exit code is zero or more.
  return -1;
}

int Usage() {
  Err(QStringLiteral("usage: kvizorium-tool dump FILE.tst | check FILE.tst | resave IN.tst OUT.tst | "
                     "render FILE.tst N OUT.png\n"));
  return 2;
}

// Checks the argument count, reads the test named first onto a headless surface and runs the command
// on it; the command's exit code, or the reading's.
template <class F> int WithTest(const QStringList& args, int argCount, F command) {
  // The workspace is built before Load so that its creators are registered while the file is read.
  // Every command gets the same content and workspace and returns its own exit code.
  if (args.size() != argCount) return Usage();
  TWorkspace ws;
  TTestFileContent content;
  if (int rc = Load(args[0], content); rc >= 0) return rc;
  return command(ws, content);
}
} // namespace

int DumpCommand(const QStringList& args) {
  return WithTest(args, 1, [](TWorkspace&, TTestFileContent& content) {
    Out(Dump(content));
    return 0;
  });
}

// Reports, with 1-based numbers, each question with no correct answer and an empty grading table;
// any finding gives exit code 1, none gives 0.
int CheckCommand(const QStringList& args) {
  return WithTest(args, 1, [](TWorkspace&, TTestFileContent& content) {
    QStringList findings;
    for (int i = 0; i < content.Queries.size(); ++i)
      if (CorrectAnswerCount(*content.Queries[i]) == 0)
        findings << QStringLiteral("A(z) %1. kérdésnek nincs jó válasza.").arg(i + 1);
    if (content.Rows.isEmpty()) findings << QStringLiteral("Az értékelőtábla üres.");
    for (const QString& f : findings)
      Out(f + QLatin1Char('\n'));
    return findings.isEmpty() ? 0 : 1;
  });
}

// A failed read exits 2 through WithTest; a failure to create, write or commit OUT exits 1, and
// QSaveFile leaves an existing OUT unchanged then.
int ResaveCommand(const QStringList& args) {
  return WithTest(args, 2, [&args](TWorkspace&, TTestFileContent& content) {
    try {
      QSaveFile file(args[1]);
      if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(args[1], file.errorString()));
      WriteTestFile(file, content.Header, content.StepAllowed, content.ExitAllowed, content.Queries,
                    content.Rows);
      if (!file.commit())
        throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(args[1], file.errorString()));
    } catch (const EKvzError& e) {
      Err(e.Message() + QLatin1Char('\n'));
      return 1;
    }
    return 0;
  });
}

int RenderCommand(const QStringList& args) {
  return WithTest(args, 3, [&args](TWorkspace& ws, TTestFileContent& content) {
    bool ok = false;
    const int n = args[1].toInt(&ok);
    // N is 1-based: for a test with 5 questions, 1 to 5 are accepted and 0 or 6 exits 2.
    if (!ok || n < 1 || n > content.Queries.size()) {
      Err(QStringLiteral("question number out of range: %1 (1-%2)\n")
              .arg(args[1])
              .arg(content.Queries.size()));
      return 2;
    }
    // The question as the surface shows it: background and objects, no grid and no handles.
    TTestQuery* q = content.Queries[n - 1];
    // The document is pointed at this question and its objects are placed on the surface before
    // grabbing; the former current question is kept to be restored afterwards.
    ws.doc.DocumentOpen = true;
    TTestQuery* empty = ws.doc.CurrentQuery;
    ws.doc.CurrentQuery = q;
    for (QWidget* o : q->Objects) {
      o->setParent(&ws.surface);
      o->show();
    }
    ws.surface.RestackObjects();
    // No object is selected, so no handles appear in the image.
    ws.surface.PlaceHandles(nullptr);
    const QImage image = ws.surface.grab().toImage();
    // The objects are detached and the former current question restored before the image is saved,
    // so the surface holds no borrowed objects whatever the save result.
    for (QWidget* o : q->Objects)
      o->setParent(nullptr);
    ws.doc.CurrentQuery = empty;
    if (!image.save(args[2], "PNG")) {
      Err(QStringLiteral("Cannot write file \"%1\"\n").arg(args[2]));
      return 1;
    }
    return 0;
  });
}

// The yes/no question dialog and its sizing to the message.
#include "Kerdes.h"
#include "Dialogs.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
constexpr int ClientHeight = 96;
constexpr int MinClientWidth = 180;
constexpr int LabelLeft = 8;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonTop = 64;
// Room under the label that the buttons take when centring the label vertically.
constexpr int ButtonBand = 35;
} // namespace

bool Ask(const QString& caption, const QString& message) {
  return Dialogs().Ask(caption, message);
}

namespace {
QString WithoutTrailingSpaces(QString s) {
  while (s.endsWith(QLatin1Char(' ')))
    s.chop(1);
  return s;
}
} // namespace

TWrappedText WrapText(const QString& text, int maxWidth, const std::function<int(const QString&)>& advance) {
  TWrappedText result;
  QString normalised = text;
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString line = words.first();
    for (qsizetype i = 1; i < words.size(); ++i) {
      const QString candidate = line + QLatin1Char(' ') + words[i];
      // Spaces at the end of a line take no room: a line that only grows by spaces always fits.
      if (words[i].isEmpty() || advance(WithoutTrailingSpaces(candidate)) <= maxWidth) {
        line = candidate;
      } else {
        result.Lines << line;
        line = words[i];
      }
    }
    result.Lines << line;
  }
  for (QString& line : result.Lines) {
    line = WithoutTrailingSpaces(line);
    result.Width = std::max(result.Width, advance(line));
  }
  return result;
}

TAskLayout LayoutAsk(QSize labelText) {
  TAskLayout l{};
  l.ClientHeight = ClientHeight;
  l.LabelLeft = LabelLeft;
  l.LabelWidth = labelText.width();
  l.LabelHeight = labelText.height();
  l.ClientWidth = l.LabelWidth + 2 * LabelLeft;
  if (l.ClientWidth < MinClientWidth) {
    l.ClientWidth = MinClientWidth;
    l.LabelWidth = MinClientWidth - 2 * LabelLeft;
  }
  l.YesLeft = l.ClientWidth / 2 - ButtonWidth - 4;
  l.NoLeft = l.ClientWidth / 2 + 4;
  l.ButtonTop = ButtonTop;
  l.LabelTop = (ClientHeight - l.LabelHeight - ButtonBand) / 2;
  return l;
}

TKerdesForm::TKerdesForm(QWidget* parent) : QDialog(parent) {
  // A dialog is a window of its own and would not take the main window's font by itself.
  if (parent) setFont(parent->font());
  setObjectName(QStringLiteral("KerdesForm"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(200, ClientHeight);
  Mess = new QLabel(this);
  Mess->setObjectName(QStringLiteral("Mess"));
  Mess->setTextFormat(Qt::PlainText);
  Mess->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Mess->setGeometry(LabelLeft, 8, MaxLabelWidth, 80);
  YesButton = new QPushButton(QStringLiteral("&Igen"), this);
  YesButton->setObjectName(QStringLiteral("YesButton"));
  YesButton->setGeometry(12, ButtonTop, ButtonWidth, ButtonHeight);
  NoButton = new QPushButton(QStringLiteral("&Nem"), this);
  NoButton->setObjectName(QStringLiteral("NoButton"));
  NoButton->setGeometry(104, ButtonTop, ButtonWidth, ButtonHeight);
  connect(YesButton, &QPushButton::clicked, this, &TKerdesForm::YesButtonClick);
  connect(NoButton, &QPushButton::clicked, this, &TKerdesForm::NoButtonClick);
}

void TKerdesForm::Prepare(const QString& caption, const QString& message) {
  setWindowTitle(caption);
  const QFontMetrics fm = Mess->fontMetrics();
  const TWrappedText wrapped =
      WrapText(message, MaxLabelWidth, [&fm](const QString& s) { return fm.horizontalAdvance(s); });
  // The label shows the lines exactly as measured, so that what is drawn never wraps differently from
  // the size the dialog was given.
  Mess->setWordWrap(false);
  Mess->setText(wrapped.Lines.join(QLatin1Char('\n')));
  const int height = int(wrapped.Lines.size()) * fm.lineSpacing();
  const TAskLayout l = LayoutAsk(QSize(wrapped.Width, height));
  setFixedSize(l.ClientWidth, l.ClientHeight);
  Mess->setGeometry(l.LabelLeft, l.LabelTop, l.LabelWidth, l.LabelHeight);
  YesButton->move(l.YesLeft, l.ButtonTop);
  NoButton->move(l.NoLeft, l.ButtonTop);
  YesButton->setFocus();
}

void TKerdesForm::YesButtonClick() {
  accept();
}
void TKerdesForm::NoButtonClick() {
  reject();
}

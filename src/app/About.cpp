// About box: picture, author, an invitation to send remarks and the contact lines.
#include "About.h"
#include "Resources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// A fixed-size dialog; closing it with OK accepts it.
TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Kvizorium névjegye"));
  // Only a title and a close button; the fixed-size hint keeps it from being resized.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* picture = new QLabel(this);
  picture->setPixmap(AboutPicture());
  picture->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(QStringLiteral("<b>Kvizorium v2.0</b>"), this);
  title->setAlignment(Qt::AlignCenter);
  auto* author = new QLabel(QStringLiteral("Készítette: Zarvick"), this);
  author->setAlignment(Qt::AlignCenter);
  auto* invite = new QLabel(
      QStringLiteral("Észrevételeit, javaslatait és a hibákról szóló jelentéseit szívesen fogadom."), this);
  invite->setWordWrap(true);
  invite->setAlignment(Qt::AlignCenter);
  auto* contact = new QLabel(QStringLiteral("E-mail: zarvick@kvizorium.hu\nWeb: www.kvizorium.hu"), this);
  contact->setAlignment(Qt::AlignCenter);
  // Default button, so Enter accepts the dialog.
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  // Giving the layout this dialog as parent installs it on the dialog.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture);
  layout->addWidget(title);
  layout->addWidget(author);
  layout->addSpacing(8);
  layout->addWidget(invite);
  layout->addWidget(contact);
  // Stretches on both sides keep the button centred.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addStretch();
  layout->addLayout(buttons);
  // The size stays 320 x 260 whatever the content needs.
  setFixedSize(320, 260);
}

// The picture operations of the command-line tool, applied as the picture editor applies them.
#include "PictureOps.h"
#include "DIBImage.h"
#include "Errors.h"

namespace {
bool TakesNumber(const QString& op) {
  return op == QLatin1String("--bits") || op == QLatin1String("--grey");
}

// The picture as a TDIB: a TDIB stays, any other picture is drawn into a new one.
TDIB& AsDIB(std::unique_ptr<TGraphic>& picture) {
  // A TDIB is returned as it is; any other picture is copied into a new TDIB that replaces it, so
  // the caller's pointer now owns the TDIB and the old picture is destroyed.
  if (auto* dib = dynamic_cast<TDIB*>(picture.get())) return *dib;
  auto dib = std::make_unique<TDIB>();
  dib->Assign(picture.get());
  picture = std::move(dib);
  return static_cast<TDIB&>(*picture);
}
} // namespace

bool IsPictureOperation(const QString& arg) {
  static const QStringList names = {QStringLiteral("--dib"),      QStringLiteral("--bits"),
                                    QStringLiteral("--grey"),     QStringLiteral("--negative"),
                                    QStringLiteral("--compress"), QStringLiteral("--decompress")};
  return names.contains(arg);
}

// Each --bits or --grey consumes the next argument as its count: "--bits 8 --negative" passes,
// "--bits" at the end or "--bits x" needs a bit count, "--bits 3" names the allowed counts, and a
// stray "8" is an unknown operation. An empty list passes.
QString CheckPictureOperations(const QStringList& ops) {
  for (int i = 0; i < ops.size(); ++i) {
    const QString& op = ops[i];
    if (!IsPictureOperation(op)) return QStringLiteral("unknown operation: %1").arg(op);
    if (TakesNumber(op)) {
      bool ok = false;
      const int n = i + 1 < ops.size() ? ops[i + 1].toInt(&ok) : 0;
      if (!ok) return QStringLiteral("%1 needs a bit count").arg(op);
      if (n != 1 && n != 4 && n != 8 && n != 16 && n != 24 && n != 32)
        return QStringLiteral("%1: bit count must be 1, 4, 8, 16, 24 or 32, not %2").arg(op).arg(n);
      ++i;
    }
  }
  return QString();
}

void ApplyPictureOperations(std::unique_ptr<TGraphic>& picture, const QStringList& ops) {
  // Checking again here is what lets ops[++i] below read the count without a bounds test.
  const QString error = CheckPictureOperations(ops);
  if (!error.isEmpty()) throw EInvalidOperation(error);
  for (int i = 0; i < ops.size(); ++i) {
    const QString& op = ops[i];
    // Every operation converts first, so --dib, which has no branch of its own, only makes the
    // picture a TDIB; an empty list leaves the picture untouched.
    TDIB& dib = AsDIB(picture);
    if (op == QLatin1String("--bits")) {
      dib.SetPixelFormat(TPixelFormat(8, 8, 8));
      dib.SetBitCount(ops[++i].toInt());
    } else if (op == QLatin1String("--grey")) {
      dib.SetPixelFormat(TPixelFormat(8, 8, 8));
      dib.Greyscale(ops[++i].toInt());
    } else if (op == QLatin1String("--negative")) {
      dib.Negative();
    } else if (op == QLatin1String("--compress")) {
      dib.Compress();
    } else if (op == QLatin1String("--decompress")) {
      dib.Decompress();
    }
  }
}

QVariantMap DIBInfoFields(const TGraphic& picture) {
  QVariantMap fields;
  if (const auto* dib = dynamic_cast<const TDIB*>(&picture)) {
    fields.insert(QStringLiteral("bitCount"), dib->BitCount());
    fields.insert(QStringLiteral("compressed"), dib->Compressed());
    fields.insert(QStringLiteral("pixelDataSize"), qint64(dib->PixelDataSize()));
  }
  return fields;
}

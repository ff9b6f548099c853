// Writes the image entity's not-found picture (src/images/resources/
// ImageFileNotFound.jpg): 648 x 648, white, the words IMAGE NOT FOUND in
// black. Run by hand (tv_make_not_found_picture, built with the tools):
//   QT_QPA_PLATFORM=offscreen tv_make_not_found_picture src/images/resources/ImageFileNotFound.jpg
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2)
    return 2;
  QImage image(648, 648, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(88);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("IMAGE\nNOT\nFOUND"));
  }
  QImageWriter writer(QString::fromLocal8Bit(argv[1]), "jpeg");
  writer.setQuality(85);
  return writer.write(image) ? 0 : 1;
}

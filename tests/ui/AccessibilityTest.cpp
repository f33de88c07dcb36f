// What a screen reader learns of the windows, read through Qt's accessibility interfaces.
#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "DialogAnswerer.h"
#include "MainWindowDriver.h"
#include "platform/qt/Application.h"
#include "platform/qt/ApplicationTitle.h"
#include "ui/Program.h"

namespace {

QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
  if (found == nullptr) qFatal("no accessible interface");
  return found;
}

}  // namespace

class AccessibilityTest : public QObject, private MainWindowDriver {
  Q_OBJECT

 private slots:
  void initTestCase() { velkotvar::platform::InitApplication(); }
  void init() { QVERIFY(Open()); }
  void cleanup() { form_.reset(); }

  void everyControlHasAName_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("angle") << "Edit1" << int(QAccessible::EditableText) << "Zadaj  uhol otacania";
    QTest::newRow("speed") << "Edit4" << int(QAccessible::EditableText) << "Rychlost rotovania";
    QTest::newRow("radius") << "Edit2" << int(QAccessible::EditableText) << "Polomer";
    QTest::newRow("sides") << "Edit3" << int(QAccessible::EditableText) << "Zadaj N";
    QTest::newRow("thickness") << "TrackBar1" << int(QAccessible::Slider) << "Hrubka ciary";
    QTest::newRow("drawing area") << "Image1" << int(QAccessible::Graphic) << "Kresliaca plocha";
    QTest::newRow("palette") << "Image2" << int(QAccessible::Graphic) << "Paleta farieb";
    QTest::newRow("swatch") << "Image3" << int(QAccessible::Graphic) << "Farba ciary";
  }
  void everyControlHasAName() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QAccessibleInterface* accessible = Accessible(Find<QWidget>(qPrintable(control)));
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
  }

  void picturesSayWhatTheyShow() {
    const auto description = [&](const char* control) {
      return Accessible(Find<QWidget>(control))->text(QAccessible::Description);
    };
    QCOMPARE(description("Image2"), QStringLiteral("Kliknutim vyberiete farbu ciary"));
    QCOMPARE(description("Image3"), QStringLiteral("Farba ciary #000000"));
    QCOMPARE(description("Image1"), QStringLiteral("Prazdna; kliknutim nastavite stred"));

    // Every paint says what it drew; turning the same outline says nothing new.
    QAccessibleInterface* area = Accessible(Find<QWidget>("Image1"));
    SetInputs("45", "10", "150", "8");
    QTest::mouseClick(Find<QWidget>("Image1"), Qt::LeftButton, {}, QPoint(100, 381));
    Click("Button1");
    QCOMPARE(area->text(QAccessible::Description),
             QStringLiteral("Mnohouholnik: pocet stran 8, polomer 150, stred X: 100 Y: 100"));
    QTest::mouseClick(Find<QWidget>("Image2"), Qt::LeftButton, {}, QPoint(28, 184));
    QCOMPARE(description("Image3"), QStringLiteral("Farba ciary #FF0000"));
  }

  // As Qt's own message box: an alert named by its caption, its text its value and, within it, a
  // static text, beside one button named OK.
  void messageBoxIsAnAlert() {
    SetInputs("45", "10", "abc", "3");
    QAccessibleInterface* box = nullptr;
    QStringList texts;
    QStringList buttons;
    DialogAnswerer answerer([&](const DialogAnswerer::Seen&) {
      box = Accessible(QApplication::activeModalWidget());
      QCOMPARE(box->role(), QAccessible::AlertMessage);
      QCOMPARE(box->text(QAccessible::Name),
               QString::fromStdString(velkotvar::platform::ApplicationTitle()));
      QCOMPARE(box->text(QAccessible::Value),
               QStringLiteral("'abc' is not a valid integer value."));
      const std::function<void(const QAccessibleInterface&)> walk =
          [&](const QAccessibleInterface& node) {
            if (node.role() == QAccessible::StaticText) texts << node.text(QAccessible::Name);
            if (node.role() == QAccessible::PushButton) buttons << node.text(QAccessible::Name);
            for (int i = 0; i < node.childCount(); ++i) walk(*node.child(i));
          };
      walk(*box);
    });
    Click("Button1");
    QCOMPARE(answerer.Boxes().size(), 1u);
    QVERIFY(box != nullptr);
    QCOMPARE(texts, QStringList{"'abc' is not a valid integer value."});
    QCOMPARE(buttons, QStringList{"OK"});
  }

  void aboutIsAWindow() {
    Program program;
    QCOMPARE(Accessible(&program.Form4)->role(), QAccessible::Window);
    QCOMPARE(Accessible(&program.Form4)->text(QAccessible::Name), QStringLiteral("O programe..."));
    QCOMPARE(Accessible(&program.Form1)->role(), QAccessible::Window);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"

/*
 * Builds a fixed-size dialog whose controls are placed by hand at fixed coordinates, with no
 * layout. The constructor runs CreateControls before FormCreate, because FormCreate writes the
 * version into the Version label that CreateControls makes. The flat help button hands the help
 * page to xdg-open as a detached process and shows a standard error box if the launch fails. The
 * close button is the default button and accepts the dialog.
 */
#include "About.h"

#include "uLaunchWords.h"
#include "uMessages.h"
#include "uPath.h"
#include "uPlatform.h"
#include "uVersionInfo.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

// Positions are in the parent's coordinates, and the parent owns the label. adjustSize after the
// text is set makes the label exactly as large as that text.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QPoint& at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
{
    // The order matters: FormCreate uses Version, which stays null until CreateControls has run.
    CreateControls();
    FormCreate();
}

QString TAboutBox::HelpPagePath()
{
    return (TPath(ProgramFolder()) / u"help.html").Text();
}

void TAboutBox::CreateControls()
{
    setObjectName("AboutBox");
    setWindowTitle(tr("關於"));
    // Every child is given absolute geometry, so a fixed size keeps them where they were placed.
    setFixedSize(298, 213);

    InfoPanel = new QFrame(this);
    InfoPanel->setObjectName("Panel1");
    InfoPanel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    InfoPanel->setGeometry(8, 8, 281, 161);

    ProgramIcon = new QLabel(InfoPanel);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(16, 16, 36, 36);
    ProgramIcon->setPixmap(QIcon(":/pictures/velmo.svg").pixmap(36, 36));
    // The label shows only a pixmap, so without this name a screen reader would have nothing to
    // speak.
    ProgramIcon->setAccessibleName("VELMO");

    ProductName = AddLabel(InfoPanel, "ProductName", "VELMO", {88, 16});
    Version = AddLabel(InfoPanel, "Version", tr("Version:"), {88, 40});
    Copyright = AddLabel(InfoPanel, "Copyright", tr("版權所有 © 2008 VELMO"), {8, 80});
    Comments = AddLabel(InfoPanel, "Comments", tr("這是個免費軟體"), {8, 104});
    // A fixed width with word wrap lets a longer translation break into lines instead of growing
    // sideways.
    Comments->setWordWrap(true);
    Comments->setFixedWidth(216);

    // A link that takes the keyboard focus and reads as its caption to screen readers.
    HelpLink = new QPushButton(tr("訪問我的部落格"), InfoPanel);
    HelpLink->setObjectName("RzURLLabel1");
    HelpLink->setFlat(true);
    // With auto-default off, Enter stays with OKButton, the default button, even while this button
    // has focus.
    HelpLink->setAutoDefault(false);
    HelpLink->setCursor(Qt::PointingHandCursor);
    HelpLink->setStyleSheet(
        "QPushButton { color: palette(highlight); text-decoration: underline; border: none;"
        " padding: 0; text-align: left; }");
    HelpLink->move(8, 131);
    HelpLink->adjustSize();
    connect(HelpLink, &QPushButton::clicked, this, [this] { OpenHelp(); });

    OKButton = new QPushButton(tr("關閉"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::FormCreate()
{
    //: %1 is the program file's version, such as 1.0.0.0.
    Version->setText(tr("Version:%1").arg(QString(VelmoFileVersion)));
    // The label was first sized to the bare caption, so it is sized again to fit the added
    // version.
    Version->adjustSize();
}

void TAboutBox::OpenHelp()
{
    TLaunchOrder order;
    order.Program = "xdg-open";
    order.Arguments = QStringList{HelpPagePath()};
    // The launch is not waited on. Only a failed start is reported, with the launcher's failure
    // put into words by TLaunchWords.
    if (const auto started = Platform().Launcher->StartDetached(order); !started)
        ShowStandardError(TLaunchWords::Failure(started.Failure()));
}

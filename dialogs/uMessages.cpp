/*
 * Sends every message box and file dialog through one replaceable IMessenger: TMessageBoxes shows
 * real Qt dialogs, and SetMessenger swaps in another implementation or restores the real one. The
 * free functions add titles from TMessageWords and pass text through
 * ShownWithVisibleFormatCharacters before handing it on. ErrorText maps known exception types to
 * the user's wording, and Guarded runs a command and reports any std::exception in the standard
 * error display.
 */
#include "uMessages.h"

#include "uCatalogueWords.h"
#include "uError.h"
#include "uMessageWords.h"
#include "uSettingsWords.h"
#include "uShownText.h"
#include "uStartWords.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>

namespace {

class TMessageBoxes : public IMessenger {
public:
    bool Show(TMessageKind kind, const QString& title, const QString& text) override
    {
        // The parent is the active window, which Qt gives as null when no window is active.
        QMessageBox box(Icon(kind), title, text, Buttons(kind), QApplication::activeWindow());
        // Texts carry names from the drive: markup in a name must show as typed, never render.
        box.setTextFormat(Qt::PlainText);
        // A confirmation counts only Yes and every other kind only OK, so closing the box answers
        // false.
        return box.exec() ==
               (kind == TMessageKind::Confirmation ? QMessageBox::Yes : QMessageBox::Ok);
    }

    bool ConfirmWithOption(const QString& title, const QString& text, const QString& option,
                           bool& checked) override
    {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        // Parented to the box, so it is destroyed with it; its state is read before the box leaves
        // scope.
        auto* checkBox = new QCheckBox(option, &box);
        checkBox->setChecked(checked);
        box.setCheckBox(checkBox);
        const bool yes = box.exec() == QMessageBox::Yes;
        // Copied back whatever the answer, so the caller sees the box's state even after No.
        checked = checkBox->isChecked();
        return yes;
    }

    // Qt's own dialog: a native one may ignore the hidden-files filter. Links are handed back
    // as links, so a path stays where the user found it.
    QString OpenFile(const QString& presetPath, const QStringList& nameFilters) override
    {
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontResolveSymlinks);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(nameFilters);
        // Hidden is added to the dialog's current filter rather than replacing it.
        dialog.setFilter(dialog.filter() | QDir::Hidden);
        if (!presetPath.isEmpty())
            dialog.selectFile(presetPath);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString SaveFile(const QString& presetPath, const QStringList& nameFilters) override
    {
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(nameFilters);
        // The preset is applied even when empty, unlike in OpenFile.
        dialog.selectFile(presetPath);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString ChooseFolder() override
    {
        // Qt's static chooser with default options, so unlike the two file dialogs it may be
        // native.
        return QFileDialog::getExistingDirectory(QApplication::activeWindow());
    }

private:
    static QMessageBox::Icon Icon(TMessageKind kind)
    {
        switch (kind) {
        case TMessageKind::Error:
            return QMessageBox::Critical;
        case TMessageKind::Warning:
            return QMessageBox::Warning;
        case TMessageKind::Information:
            return QMessageBox::Information;
        case TMessageKind::Confirmation:
            return QMessageBox::Question;
        case TMessageKind::Plain:
            break;
        }
        return QMessageBox::NoIcon;
    }

    static QMessageBox::StandardButtons Buttons(TMessageKind kind)
    {
        if (kind == TMessageKind::Confirmation)
            return QMessageBox::Yes | QMessageBox::No;
        return QMessageBox::Ok;
    }
};

std::unique_ptr<IMessenger>& CurrentMessenger()
{
    // Created on first use and kept for the program's life; SetMessenger replaces the object it
    // holds.
    static std::unique_ptr<IMessenger> messenger = std::make_unique<TMessageBoxes>();
    return messenger;
}

} // namespace

IMessenger& Messenger()
{
    return *CurrentMessenger();
}

void SetMessenger(std::unique_ptr<IMessenger> messenger)
{
    // Null brings back a fresh TMessageBoxes, so Messenger never dereferences an empty pointer.
    CurrentMessenger() = messenger ? std::move(messenger) : std::make_unique<TMessageBoxes>();
}

bool ShowMessage(TMessageKind kind, const QString& text)
{
    return Messenger().Show(kind, TMessageWords::Title(kind),
                            ShownWithVisibleFormatCharacters(text));
}

bool ConfirmWithOption(const QString& text, const QString& option, bool& checked)
{
    return Messenger().ConfirmWithOption(TMessageWords::Title(TMessageKind::Confirmation),
                                         ShownWithVisibleFormatCharacters(text), option, checked);
}

void ShowStandardError(const QString& text)
{
    // Titled with the application's name rather than the Error title; the full stop is added after
    // the format characters are made visible.
    Messenger().Show(TMessageKind::Error, ApplicationTitle,
                     TMessageWords::StandardError(ShownWithVisibleFormatCharacters(text)));
}

void ShowStandardError(const std::exception& error)
{
    ShowStandardError(ErrorText(error));
}

QString ErrorText(const std::exception& error)
{
    // The first matching type wins; any other exception shows its what() text decoded from the
    // local 8-bit encoding.
    if (const auto* catalogueFailure = dynamic_cast<const ECatalogueFailure*>(&error))
        return TCatalogueWords::Failure(catalogueFailure->Reason());
    if (const auto* velmoError = dynamic_cast<const EVelmoError*>(&error))
        return velmoError->Message();
    if (const auto* notKept = dynamic_cast<const ERemoveDriveNotKept*>(&error))
        return TSettingsWords::RemoveDriveNotKept(*notKept);
    if (dynamic_cast<const EProgramPathNotText*>(&error))
        return TStartWords::ProgramPathNotText();
    if (const auto* unknown = dynamic_cast<const EProgramFileUnknown*>(&error))
        return TStartWords::ProgramFileUnknown(*unknown);
    return QString::fromLocal8Bit(error.what());
}

void Guarded(const std::function<void()>& command)
{
    // Only std::exception is caught; anything else propagates to the caller.
    try {
        command();
    } catch (const std::exception& error) {
        ShowStandardError(error);
    }
}

#include "app/qtscreen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

namespace {

constexpr double promptLeft = 8000;
constexpr double promptTop = 4500;

}

void QtScreen::DiagramDrawn()
{
    surface_.Finish();
    QCoreApplication::processEvents();
}

void QtScreen::WaitForEnter()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QInputDialog prompt(surface_.Window());
    prompt.setWindowTitle(promptTitle);
    prompt.setLabelText(promptMessage);
    prompt.setTextValue("");
    prompt.move(screen->geometry().topLeft()
                + QPoint(TwipsToPixels(promptLeft, screen->logicalDotsPerInchX()),
                         TwipsToPixels(promptTop, screen->logicalDotsPerInchY())));
    // Whatever the user typed, and whether the prompt was confirmed, cancelled or closed, the run ends.
    prompt.exec();
}

void QtScreen::ShowFailure(const std::string& message)
{
    if (!surface_.IsShown())
        return;
    surface_.Finish();
    QMessageBox::critical(surface_.Window(), "Humpzone", QString::fromStdString(message));
}

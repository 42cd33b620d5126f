#include "ErrorBox.h"

#include <QCoreApplication>
#include <QMessageBox>

QString ErrorBoxText(const std::exception& error) {
    QString text = QString::fromLocal8Bit(error.what());
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) text += QLatin1Char('.');
    return text;
}

void ShowErrorBox(QWidget* parent, const std::exception& error) {
    QMessageBox::critical(parent, QCoreApplication::applicationName(), ErrorBoxText(error),
                          QMessageBox::Ok);
}

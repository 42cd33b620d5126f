// The display of an error that leaves an event handler: a modal critical box with one
// OK button, titled with the application's name (the program file's name).
#pragma once

#include <QString>
#include <exception>

class QWidget;

// The error's message, with a full stop appended when its last character sorts after ".".
QString ErrorBoxText(const std::exception& error);

void ShowErrorBox(QWidget* parent, const std::exception& error);

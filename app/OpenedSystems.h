// The user's systems opened (or fitted and saved) while the program runs, for the main
// window's system list and the lists-and-files window alike; the program keeps no
// settings, so they are gone when it ends.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "Systems.h"

class TOpenedSystems : public QObject {
    Q_OBJECT

  public:
    static TOpenedSystems& Instance();
    const std::vector<TSystemPtr>& All() const { return systems_; }
    // Reads a system file and adds its system (again, if a file of that name was opened
    // before: the newer replaces it); the reason, naming the line, when it is refused.
    std::optional<QString> Open(const QString& path, TSystemPtr& opened);

  signals:
    void Added(TSystemPtr system);

  private:
    std::vector<TSystemPtr> systems_;
};

// Whether the file reads as meant for a system file (its first line is "name:" or
// "base:"), so that a dropped one is opened as a system, not as points.
bool IsSystemFile(const QString& path);

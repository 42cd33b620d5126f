#include "OpenedSystems.h"

#include <QFile>
#include <variant>

#include "SystemFile.h"

TOpenedSystems& TOpenedSystems::Instance() {
    static TOpenedSystems opened;
    return opened;
}

std::optional<QString> TOpenedSystems::Open(const QString& path, TSystemPtr& opened) {
    const auto read = ReadSystemFile(path.toStdString());
    if (const auto* refused = std::get_if<std::string>(&read))
        return QString::fromStdString(*refused);
    opened = std::get<TSystemPtr>(read);
    std::erase_if(systems_,
                  [&opened](const TSystemPtr& system) { return system->id == opened->id; });
    systems_.push_back(opened);
    emit Added(opened);
    return std::nullopt;
}

bool IsSystemFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return LooksLikeSystemText(file.read(4096).toStdString());
}

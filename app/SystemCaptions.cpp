#include "SystemCaptions.h"

#include <QCoreApplication>

namespace {

QString Translated(const std::string& english) {
    return QCoreApplication::translate("TfrmMain", english.c_str());
}

// A user's datum, whose captions are made of its name.
bool OfItsName(const TSystem& system) { return system.datum != nullptr; }

QString Name(const TSystem& system) { return QString::fromStdString(system.captions.name); }

}  // namespace

QString NameCaption(const TSystem& system) { return Translated(system.captions.name); }

QString GeodeticCaption(const TSystem& system) {
    if (OfItsName(system))
        return QCoreApplication::translate("TfrmMain", "%1 (Geodetic)").arg(Name(system));
    return Translated(system.captions.geodetic);
}

QString PlaneCaption(const TSystem& system) {
    if (OfItsName(system))
        return QCoreApplication::translate("TfrmMain", "%1 (Gauss-Kruger)").arg(Name(system));
    return Translated(system.captions.plane);
}

QString ButtonCaption(const TSystem& system) {
    if (OfItsName(system))
        return QCoreApplication::translate("TfrmMain", "From %1").arg(Name(system));
    return Translated(system.captions.button);
}

QString EndpointCaption(const TEndpoint& endpoint) {
    return endpoint.plane ? PlaneCaption(*endpoint.system) : GeodeticCaption(*endpoint.system);
}

// A system's captions in the window's language: the built-in systems' are translated whole
// (their texts are listed for the translators in frm_Main.cpp), a user's datum gets its
// file's name around the translated words, and a user's plane keeps its file's name.
#pragma once

#include <QString>

#include "Systems.h"

QString NameCaption(const TSystem& system);
QString GeodeticCaption(const TSystem& system);
QString PlaneCaption(const TSystem& system);
QString ButtonCaption(const TSystem& system);
// The endpoint's: its plane's or its geodetic caption.
QString EndpointCaption(const TEndpoint& endpoint);

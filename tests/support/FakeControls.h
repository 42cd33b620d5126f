// The window operations of a press over plain strings, starting in the window's first
// state after show: empty fields and log, zone 1 selected, North clear, Auto clear on.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ConversionWorkflows.h"

class FakeControls : public TConversionControls {
  public:
    // A field that was never set reads as empty text, so a test sees a blank field without typing
    // into it first.
    std::u16string GetText(TEditField field) const override {
        auto it = fields.find(field);
        return it == fields.end() ? std::u16string() : it->second;
    }
    void SetText(TEditField field, const std::u16string& text) override { fields[field] = text; }
    int GetZoneIndex() const override { return zoneIndex; }
    void SetZoneIndex(int index) override { zoneIndex = index; }
    // Only two boxes are modelled here: any box other than chkIsNorth reads and writes
    // autoClearLog.
    bool GetChecked(TCheckBox box) const override {
        return box == TCheckBox::chkIsNorth ? north : autoClearLog;
    }
    void SetChecked(TCheckBox box, bool checked) override {
        (box == TCheckBox::chkIsNorth ? north : autoClearLog) = checked;
    }
    void SetSheet(const std::string& name) override { sheet = name; }
    void SetPoint(const TConvertedPoint& shown) override { point = shown; }
    void ClearLog() override { log.clear(); }
    // The log keeps UTF-8 copies of each line, so tests can compare lines with plain string
    // literals.
    void AppendLog(const std::u16string& line) override { log.push_back(Utf8(line)); }
    void ShowReason(const TReason& shown) override { reason = WindowText(shown); }
    TSystemPtr GetSystem() const override { return system; }
    TZoneWidth GetZoneWidth() const override { return zoneWidth; }

    // A field's text as UTF-8, for comparing and printing.
    std::string Text(TEditField field) const { return Utf8(GetText(field)); }
    // Each byte widens to one UTF-16 unit with the same value, which gives the intended text only
    // for ASCII input.
    void Type(TEditField field, const std::string& ascii) {
        fields[field] = std::u16string(ascii.begin(), ascii.end());
    }

    // Encodes each UTF-16 unit on its own in one to three bytes; for example U+00E9 (0xE9, below
    // 0x800) gives 0xC3 then 0xA9.
    static std::string Utf8(const std::u16string& text) {
        std::string out;
        for (char16_t c : text) {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x800) {
                out += static_cast<char>(0xC0 | c >> 6);
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | c >> 12);
                out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return out;
    }

    std::map<TEditField, std::u16string> fields;
    // Index 0 is the first entry of the zone list.
    int zoneIndex = 0;
    bool north = false;
    bool autoClearLog = true;
    std::string sheet;
    // Stays empty until the workflow shows a point, so tests can tell "not shown" from a shown
    // point.
    std::optional<TConvertedPoint> point;
    std::vector<std::string> log;
    std::string reason;
    // Starts on the built-in SK-42 system with six-degree zones.
    TSystemPtr system = BuiltInSystems().At(kSk42Id);
    TZoneWidth zoneWidth = TZoneWidth::Six;
};

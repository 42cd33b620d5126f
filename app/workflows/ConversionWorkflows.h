// The three conversions behind the main window's buttons, with their log transcript.
// They run against the few window operations below, so the window implements those
// over its widgets and tests over plain strings; every rule of a press lives here once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "StateSystems.h"

enum class TEditField { edtLat, edtLon, edtsk42Lat, edtsk42Lon, edtGKX, edtGKY };
enum class TCheckBox { chkIsNorth, chkAutoClearLog };

// What a press needs of the window. Texts are the window's own, UTF-16.
class TConversionControls {
  public:
    virtual ~TConversionControls() = default;
    virtual std::u16string GetText(TEditField field) const = 0;
    virtual void SetText(TEditField field, const std::u16string& text) = 0;
    virtual int GetZoneIndex() const = 0;  // position in the zone list, -1 for none
    virtual void SetZoneIndex(int index) = 0;
    virtual bool GetChecked(TCheckBox box) const = 0;
    virtual void SetChecked(TCheckBox box, bool checked) = 0;
    // The name of the 1:100,000 map sheet shown beside the zone; UTF-8.
    virtual void SetSheet(const std::string& name) = 0;
    // The point whose plane coordinates and sheet were just shown, in the chosen system.
    virtual void SetPoint(const TConvertedPoint&) {}
    virtual void ClearLog() = 0;
    virtual void AppendLog(const std::u16string& line) = 0;
    // Why the press was refused, in English (ASCII), for the window to show in its own
    // language; an empty text when a press begins.
    virtual void ShowReason(const std::string& reason) = 0;
    // The system of the two right-hand groups and the width of its zones: SK-42 in
    // 6-degree zones where the window offers no other.
    virtual TStateSystem GetSystem() const { return TStateSystem::Sk42; }
    virtual TZoneWidth GetZoneWidth() const { return TZoneWidth::Six; }
};

// A press: the log is emptied when "Auto clear log" is ticked, the reason of the last
// refusal is cleared, the header and an empty line are written, then the workflow runs.
// A refused input or a failed transform ends the section early; its reason goes to
// ShowReason, never to the log. EOverflow (a plane text beyond the double range) and
// EOSError (no projection library) leave the handler, with what was written kept.
class TConversionWorkflows {
  public:
    explicit TConversionWorkflows(TConversionControls& controls) : controls_(controls) {}

    void btn1Click();  // "From WGS84"
    void btn2Click();  // "From Gauss-Kruger"
    void btn3Click();  // "From SK-42", or the chosen system

    void ConvertFromWGS84();
    void ConvertFromSK42();
    void ConvertFromGK();

  private:
    void OpenSection(std::string_view title);
    std::string ReadBytes(TEditField field) const;
    bool ProjectToPlane(double lon, double lat);
    bool ShiftToWGS84(double lon, double lat);
    bool ReadGeodetic(TEditField latField, TEditField lonField, double& lon, double& lat);
    bool ReadAngle(TEditField field, bool isLatitude, double& value);
    bool ReadPlane(double& x, double& y, int32_t& zone);
    bool PlanePointOfZone(int32_t zone, bool north, double x, double y, double lon, double lat);
    bool Refuse(const std::string& reason);
    void WriteNumber(TEditField field, double value);
    void Log(std::u16string_view line);
    void LogPoint(std::u16string_view prefix, TEditField first, TEditField second);
    void LogDefinitions(std::string_view from, std::string_view to);
    void ShowGeodetic(std::u16string_view prefix, TEditField latField, TEditField lonField,
                      double lon, double lat);
    void LogPlane();
    void ShowZone(double sk42Lon, double sk42Lat);
    void ShowSheet(double lon, double lat, int32_t zone, bool north);

    // SK-42 in 6-degree zones: the window's own conversions above, their transcripts as
    // they always were. Any other system or width: StateWorkflows.cpp.
    bool WindowSystem() const;
    std::string SystemDef() const;
    std::string Wgs84Def() const;
    std::string PlaneDef(int32_t zone, bool north) const;
    std::u16string SystemPrefix() const;
    void LogShift(bool toWgs84);
    void StateFromWGS84();
    void StateFromGeodetic();
    void StateFromPlane();
    bool StateToPlane(double lon, double lat);
    bool StateToWGS84(double lon, double lat);
    bool StatePlanePointOfZone(int32_t zone, bool north, double x, double y, double lon,
                               double lat);

    TConversionControls& controls_;
};

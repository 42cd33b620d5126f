// The three conversions behind the main window's buttons, with their log transcript.
// They run against the few window operations below, so the window implements those
// over its widgets and tests over plain strings. Each press hands its point to the
// engine's point converter and writes the transcript from the steps it reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "PointConverter.h"
#include "Reasons.h"
#include "Systems.h"

// The two height fields, of the WGS84 group and of the chosen system's geodetic group,
// are optional: left empty, a press is as it was without them.
enum class TEditField {
    edtLat,
    edtLon,
    edtsk42Lat,
    edtsk42Lon,
    edtGKX,
    edtGKY,
    edtHeight,
    edtsk42Height
};
enum class TCheckBox { chkIsNorth, chkAutoClearLog };

// What a press needs of the window. Texts are the window's own, UTF-16.
class TConversionControls {
  public:
    virtual ~TConversionControls() = default;
    virtual std::u16string GetText(TEditField field) const = 0;
    virtual void SetText(TEditField field, const std::u16string& text) = 0;
    // A number a press writes: its "%.8f" text, which the log and the next press read; a
    // window may show it otherwise too (degrees, minutes and seconds made from the number).
    virtual void SetNumber(TEditField field, double value);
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
    // Why the press was refused, for the window to word in its own language (WindowText
    // gives its English); a reason without a code when a press begins.
    virtual void ShowReason(const TReason& reason) = 0;
    // The system of the two right-hand groups and the width of its zones: SK-42 in
    // 6-degree zones where the window offers no other.
    virtual TSystemPtr GetSystem() const { return BuiltInSystems().At(kSk42Id); }
    virtual TZoneWidth GetZoneWidth() const { return TZoneWidth::Six; }
};

// The window's wording of a reason, in English with its arguments as %1, %2: the fields
// are X and Y, and every failure of the projection library reads the same. The window
// translates this text; WindowText fills in the arguments.
std::string WindowWording(const TReason& reason);
std::string WindowText(const TReason& reason);

// A press: the log is emptied when "Auto clear log" is ticked, the reason of the last
// refusal is cleared, the header and an empty line are written, then the workflow runs.
// A refused input or a failed transform ends the section early; its reason goes to
// ShowReason, never to the log. EOverflow (a plane text beyond the double range) and
// EOSError (no projection library) leave the handler, with what was written kept.
class TConversionWorkflows : private TStepListener {
  public:
    explicit TConversionWorkflows(TConversionControls& controls) : controls_(controls) {}

    void btn1Click();  // "From WGS84"
    void btn2Click();  // "From Gauss-Kruger"
    void btn3Click();  // "From SK-42", or the chosen system

    void ConvertFromWGS84();
    void ConvertFromSK42();
    void ConvertFromGK();

    // The PROJ pipeline of each conversion of the last press that converted, in
    // longitude-latitude order, one line each ("wgs84 to sk42: +proj=pipeline ..."), its
    // plane in the zone and hemisphere of its point; empty after a refused or failed press.
    std::string LastTransformation() const;

  private:
    void BeforeStep(const TStep& step) override;
    void AfterStep(const TStep& step, const TSystemPoint& point, const TReason& reason) override;

    TConversion PressConversion(TEndpoint from, std::vector<TEndpoint> to) const;
    TEndpoint Wgs84() const;
    TEndpoint System(bool plane) const;
    void OpenSection(std::string_view title);
    std::string ReadBytes(TEditField field) const;
    bool ReadGeodetic(TEditField latField, TEditField lonField, double& lon, double& lat);
    bool ReadHeight(TEditField field, std::optional<double>& height);
    bool ReadAngle(TEditField field, bool isLatitude, double& value);
    bool ReadPlane(double& x, double& y, int32_t& zone);
    bool Refuse(const TReason& reason);
    void WriteNumber(TEditField field, double value);
    void Log(std::u16string_view line);
    void LogPoint(std::u16string_view prefix, TEditField first, TEditField second,
                  std::optional<TEditField> height = std::nullopt);
    void ShowGeodetic(std::u16string_view prefix, TEditField latField, TEditField lonField,
                      TEditField heightField, const TSystemPoint& point);
    void ShowPlane(const TSystemPoint& point);
    void ShowSheet(const TSystemPoint& point);
    void LogDatumBase(const TStep& step, const TSystemPoint& point);
    void LogKeyBase(const TStep& step, const TSystemPoint& point);
    std::u16string SystemPrefix() const;
    std::u16string PlanePrefix() const;

    void Remember(const TPointConverter& converter, const TConvertedValues& values);

    TConversionControls& controls_;
    std::optional<TConversion> last_;  // of the last press that converted
};

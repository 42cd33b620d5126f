#include "XlsxSink.h"

#include "CNumericLocale.h"
#include "OutputAbout.h"
#include "XmlWriting.h"

namespace {

bool Written(lxw_error error, std::string& reason) {
    if (error == LXW_NO_ERROR) return true;
    reason = lxw_strerror(error);
    return false;
}

}  // namespace

std::string SheetName(unsigned number) {
    return number == 1 ? std::string("points") : "points " + std::to_string(number);
}

// The library prints its numbers by the C library's locale as it writes each row, or
// later: every call into it holds the C locale's decimal point.
bool TXlsxSink::Begin(std::string& reason) {
    const TCNumericLocale numbers;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The sheets' rows wait in temporary files beside the workbook, not in the memory.
    std::string folder = Folder().Folder();
    options.tmpdir = folder.data();
    options.use_zip64 = LXW_TRUE;
    workbook_ = workbook_new_opt(Folder().Path().c_str(), &options);
    if (!workbook_) {
        reason = "cannot start the workbook";
        return false;
    }
    std::string about = XmlCharsOnly(AboutText(OutputAbout(Job())));
    lxw_doc_properties properties{};
    properties.comments = about.data();
    if (!Written(workbook_set_properties(workbook_, &properties), reason)) return false;
    bold_ = workbook_add_format(workbook_);
    format_set_bold(bold_);
    return NewSheet(reason);
}

bool TXlsxSink::NewSheet(std::string& reason) {
    sheet_ = workbook_add_worksheet(workbook_, SheetName(++sheets_).c_str());
    if (!sheet_) {
        reason = "cannot add a sheet";
        return false;
    }
    row_ = 0;
    const auto& columns = Columns();
    for (lxw_col_t i = 0; i < columns.size(); ++i)
        if (!Written(worksheet_write_string(sheet_, 0, i, columns[i].name.c_str(), bold_), reason))
            return false;
    row_ = 1;
    return true;
}

bool TXlsxSink::Row(const std::vector<TTableCell>& cells, std::string& reason) {
    const TCNumericLocale numbers;
    if (row_ == kSheetRows && !NewSheet(reason)) return false;
    const auto& columns = Columns();
    for (lxw_col_t i = 0; i < cells.size(); ++i) {
        const TTableCell& cell = cells[i];
        if (cell.empty) continue;
        lxw_error error;
        if (columns[i].kind == TColumnKind::Text) {
            cell_.assign(cell.text);
            error = worksheet_write_string(sheet_, row_, i, cell_.c_str(), nullptr);
        } else {
            error = worksheet_write_number(sheet_, row_, i, cell.number, nullptr);
        }
        if (!Written(error, reason)) return false;
    }
    ++row_;
    return true;
}

bool TXlsxSink::End(std::string& reason) {
    const TCNumericLocale numbers;
    lxw_workbook* workbook = workbook_;
    workbook_ = nullptr;
    // libxlsxwriter reports every failed write of its archive (a full disk) itself.
    return Written(workbook_close(workbook), reason);
}

void TXlsxSink::Drop() {
    const TCNumericLocale numbers;
    // The library only writes its file; the folder that holds it is removed after.
    if (workbook_) workbook_close(workbook_);
    workbook_ = nullptr;
}

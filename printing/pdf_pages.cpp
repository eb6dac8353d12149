// Drawing a view's print on A4 pages with cairo.
#include "printing/pdf_pages.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/format.h"

namespace printing {

namespace {

using G = PageGeometry;

constexpr const char* kFontFamily = "DejaVu Sans Mono";
// Where Debian's fonts-dejavu-core puts it.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kLegendIncome = "Tulot:";
constexpr const char* kLegendExpense = "Menot:";
constexpr const char* kPageNumberFormat = "Sivu %d/%d";
constexpr const char* kCreator = "Saldora";
constexpr double kRuleWidth = 0.6;
constexpr double kOutlineWidth = 0.5;
// The bar lies inside its line, this far from the line's top and bottom.
constexpr double kBarInset = 2;

struct Colour {
  double red, green, blue;
};
// The reports' colours: pure green for income, pure red for expense.
constexpr Colour kIncomeColour{0, 1, 0};
constexpr Colour kExpenseColour{1, 0, 0};

int Rows() { return static_cast<int>((G::kHeight - 2 * G::kMargin) / G::kLineHeight); }

// The rows of a page above its first row of the view: title and a blank
// row; the legend's two rows and a blank one; the heading.
int TopRows(const reports::ViewText& view) { return 2 + (view.legend ? 3 : 0) + (view.headingLines > 0 ? 1 : 0); }

std::size_t HeadingLines(const reports::ViewText& view) {
  return std::min(static_cast<std::size_t>(std::max(view.headingLines, 0)), view.lines.size());
}

// Characters, not bytes, of a UTF-8 text: the columns it takes.
int Columns(const std::string& utf8) {
  int columns = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

struct SurfaceCloser {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextCloser {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// The font read from its file with a FreeType library of its own, both
// freed when cairo lets go of the face, which its caches may hold after
// the drawing. Null when the file cannot be read. Going round fontconfig
// also gives the same font whatever the user's font settings say.
struct FontFile {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FontFile() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

cairo_font_face_t* LoadFontFile() {
  auto file = std::make_unique<FontFile>();
  if (FT_Init_FreeType(&file->library) != 0) return nullptr;
  if (FT_New_Face(file->library, kFontFile, 0, &file->face) != 0) return nullptr;
  cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(file->face, 0);
  static const cairo_user_data_key_t kFileKey{};
  const auto release = [](void* data) { delete static_cast<FontFile*>(data); };
  if (cairo_font_face_set_user_data(font, &kFileKey, file.get(), release) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(font);
    return nullptr;
  }
  file.release();  // cairo's now, until the face goes
  return font;
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

class PageDrawer {
 public:
  PageDrawer(cairo_t* context, const reports::ViewText& view) : cr_(context), view_(view) {
    if (cairo_font_face_t* font = LoadFontFile()) {
      cairo_set_font_face(cr_, font);
      cairo_font_face_destroy(font);  // the context holds it now
    } else {
      cairo_select_font_face(cr_, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    }
    cairo_set_font_size(cr_, G::kFontSize);
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    cairo_text_extents_t digit;
    cairo_text_extents(cr_, "0", &digit);
    advance_ = digit.x_advance > 0 ? digit.x_advance : G::kFontSize * 0.6;
    // The text's middle at the line's middle.
    baseline_ = (G::kLineHeight + font.ascent - font.descent) / 2;
    int barColumn = G::kBarColumn;
    for (const reports::ViewLine& line : view.lines) {
      if (line.bar) barColumn = std::max(barColumn, Columns(line.text) + 2);
    }
    barLeft_ = G::kMargin + barColumn * advance_;
  }

  void DrawPage(std::size_t first, std::size_t end, int page, int pages) {
    int row = 0;
    Text(row, view_.title);
    row += 2;
    if (view_.legend) {
      Legend(row, kLegendIncome, kIncomeColour);
      Legend(row + 1, kLegendExpense, kExpenseColour);
      row += 3;
    }
    const std::size_t heading = HeadingLines(view_);
    if (heading > 0) {
      Text(row, view_.lines[0].text);
      // The screen draws the underscores over the heading; paper gets a rule
      // of their length under it.
      if (heading > 1) Rule(row, Columns(view_.lines[1].text));
      ++row;
    }
    for (std::size_t i = first; i < end; ++i, ++row) {
      const reports::ViewLine& line = view_.lines[i];
      Text(row, line.text);
      if (line.bar) Bar(row, *line.bar);
    }
    PageNumber(page, pages);
    cairo_show_page(cr_);
  }

 private:
  static double Top(int row) { return G::kMargin + row * G::kLineHeight; }

  void Text(int row, const std::string& utf8) {
    if (utf8.empty()) return;
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_move_to(cr_, G::kMargin, Top(row) + baseline_);
    cairo_show_text(cr_, utf8.c_str());
  }

  void Rule(int row, int columns) {
    const double y = Top(row) + baseline_ + 1.5;
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_width(cr_, kRuleWidth);
    cairo_move_to(cr_, G::kMargin, y);
    cairo_line_to(cr_, G::kMargin + columns * advance_, y);
    cairo_stroke(cr_);
  }

  void Box(double left, double top, double right, double bottom, const Colour& colour) {
    cairo_rectangle(cr_, left, top, right - left, bottom - top);
    cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
    cairo_fill_preserve(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_width(cr_, kOutlineWidth);
    cairo_stroke(cr_);
  }

  void Legend(int row, const char* label, const Colour& colour) {
    Text(row, label);
    Box(G::kMargin + G::kLegendFirstColumn * advance_, Top(row) + kBarInset,
        G::kMargin + G::kLegendEndColumn * advance_, Top(row + 1) - kBarInset, colour);
  }

  void Bar(int row, const reports::Share& bar) {
    // Also false for a fraction that is no number.
    if (!(bar.fraction > 0)) return;
    const double full = G::kWidth - G::kMargin - barLeft_;
    if (full <= 0) return;
    const double right = barLeft_ + full * std::min(bar.fraction, 1.0);
    Box(barLeft_, Top(row) + kBarInset, right, Top(row + 1) - kBarInset,
        bar.expense ? kExpenseColour : kIncomeColour);
  }

  void PageNumber(int page, int pages) {
    char text[32] = {};
    platform::FormatText(text, sizeof text, kPageNumberFormat, page, pages);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text, &extents);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_move_to(cr_, G::kWidth - G::kMargin - extents.x_advance, G::kHeight - G::kMargin / 2);
    cairo_show_text(cr_, text);
  }

  cairo_t* cr_;
  const reports::ViewText& view_;
  double advance_ = 0;
  double baseline_ = 0;
  double barLeft_ = 0;
};

}  // namespace

int FirstLineRow(const reports::ViewText& view) { return TopRows(view); }

int LinesPerPage(const reports::ViewText& view) { return std::max(1, Rows() - TopRows(view)); }

std::vector<std::size_t> PageStarts(const reports::ViewText& view) {
  const auto perPage = static_cast<std::size_t>(LinesPerPage(view));
  const std::size_t first = HeadingLines(view);
  std::vector<std::size_t> starts{first};
  for (std::size_t start = first + perPage; start < view.lines.size(); start += perPage) starts.push_back(start);
  return starts;
}

PdfResult DrawPdf(const reports::ViewText& view) {
  PdfResult result;
  const std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
      cairo_pdf_surface_create_for_stream(Append, &result.bytes, G::kWidth, G::kHeight));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                 view.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, kCreator);
  {
    const std::unique_ptr<cairo_t, ContextCloser> context(cairo_create(surface.get()));
    PageDrawer drawer(context.get(), view);
    const std::vector<std::size_t> starts = PageStarts(view);
    const int pages = static_cast<int>(starts.size());
    for (int page = 0; page < pages; ++page) {
      const std::size_t first = starts[static_cast<std::size_t>(page)];
      const std::size_t end =
          page + 1 < pages ? starts[static_cast<std::size_t>(page) + 1] : view.lines.size();
      drawer.DrawPage(first, end, page + 1, pages);
    }
    const cairo_status_t status = cairo_status(context.get());
    if (status != CAIRO_STATUS_SUCCESS) {
      result.error = cairo_status_to_string(status);
      result.bytes.clear();
      return result;
    }
  }
  cairo_surface_finish(surface.get());
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    result.error = cairo_status_to_string(status);
    result.bytes.clear();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace printing

#include "platform/adapters/rasterizer.h"

#include <agg_conv_stroke.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_p.h>

#include "platform/adapters/library_guard.h"

namespace vantrel {
namespace {

// Clips before it converts to integers, so far-off points cannot overflow.
using Cells = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

// A transformed Path as a vertex source of AGG, which sets the names of the functions.
class PathSource {
 public:
  PathSource(const Path& path, const Transform& transform) : vertices_(path.Vertices()), transform_(transform) {}

  void rewind(unsigned) { next_ = 0; }  // NOLINT(readability-identifier-naming)

  unsigned vertex(double* x, double* y) {  // NOLINT(readability-identifier-naming)
    if (next_ == vertices_.size()) return agg::path_cmd_stop;
    const Path::Vertex& current = vertices_[next_++];
    const PointF point = transform_.Map(current.point);
    *x = point.x;
    *y = point.y;
    if (current.step == Path::Step::kClose) return unsigned{agg::path_cmd_end_poly} | agg::path_flags_close;
    return current.step == Path::Step::kMove ? agg::path_cmd_move_to : agg::path_cmd_line_to;
  }

 private:
  std::span<const Path::Vertex> vertices_;
  Transform transform_;
  size_t next_ = 0;
};

void ReportRuns(const agg::scanline_p8& line, const Rect& clip, const Rasterizer::RunHandler& handler) {
  for (const auto& span : std::span(line.begin(), line.num_spans())) {
    // A negative length marks a run with one coverage; otherwise each pixel has its own.
    const bool is_even = span.len < 0;
    const Rect run = clip.Intersection({span.x, line.y(), is_even ? -span.len : span.len, 1});
    if (run.IsEmpty()) continue;
    if (is_even) {
      handler(run.Origin(), run.width, span.covers[0]);
      continue;
    }
    for (int x = run.x; x < run.Right(); ++x) handler({x, run.y}, 1, span.covers[x - span.x]);
  }
}

void Sweep(Cells& cells, const Rect& clip, const Rasterizer::RunHandler& handler) {
  if (!cells.rewind_scanlines() || !cells.navigate_scanline(std::max(clip.y, cells.min_y()))) return;
  agg::scanline_p8 line;
  line.reset(cells.min_x(), cells.max_x());
  while (cells.sweep_scanline(line) && line.y() < clip.Bottom()) ReportRuns(line, clip, handler);
}

}  // namespace

void Rasterizer::Fill(const Path& path, const Transform& transform, const RunHandler& handler) const {
  if (clip_.IsEmpty()) return;
  Cells cells;
  cells.clip_box(0, 0, picture_.width, picture_.height);
  cells.filling_rule(agg::fill_even_odd);
  PathSource source(path, transform);
  cells.add_path(source);
  Sweep(cells, clip_, handler);
}

void Rasterizer::Stroke(const Path& path, double width, const Transform& transform, const RunHandler& handler) const {
  if (clip_.IsEmpty() || width <= 0) return;
  Cells cells;
  cells.clip_box(0, 0, picture_.width, picture_.height);
  {
    // The stroker is the one piece that comes compiled from the archive; the rest is templates.
    const LibraryGuard guard;
    PathSource source(path, transform);
    agg::conv_stroke<PathSource> outline(source);
    outline.width(width);
    outline.line_join(agg::miter_join_revert);
    cells.add_path(outline);
  }
  Sweep(cells, clip_, handler);
}

}  // namespace vantrel

// librsvg and cairo, loaded by the first picture rasterised. They bring some forty
// libraries with them (GLib, Pango, ICU, fontconfig, X11's client side), none of which
// a run that rasterises no art needs to map. The program is linked against neither;
// each function VectorArt calls is forwarded here to the library's own (a new call
// needs one line below; the link fails, naming the function, until it has it).
#include <cairo.h>
#include <librsvg/rsvg.h>

#include "platform/engine/SharedLibrary.h"

namespace {
// librsvg builds on cairo and GLib: its handle finds their functions too.
const engine::SharedLibrary& Rsvg() {
    static const engine::SharedLibrary library("librsvg-2.so.2");
    return library;
}
}  // namespace

LANESWEEP_FORWARD(Rsvg, RsvgHandle*, rsvg_handle_new_from_data, (const guint8* data, gsize length, GError** error),
                  (data, length, error))
LANESWEEP_FORWARD(Rsvg, gboolean, rsvg_handle_get_intrinsic_size_in_pixels,
                  (RsvgHandle * handle, gdouble* width, gdouble* height), (handle, width, height))
LANESWEEP_FORWARD(Rsvg, gboolean, rsvg_handle_render_document,
                  (RsvgHandle * handle, cairo_t* cr, const RsvgRectangle* viewport, GError** error),
                  (handle, cr, viewport, error))
LANESWEEP_FORWARD(Rsvg, void, g_error_free, (GError * error), (error))
LANESWEEP_FORWARD(Rsvg, void, g_object_unref, (gpointer object), (object))
LANESWEEP_FORWARD(Rsvg, cairo_surface_t*, cairo_image_surface_create, (cairo_format_t format, int width, int height),
                  (format, width, height))
LANESWEEP_FORWARD(Rsvg, unsigned char*, cairo_image_surface_get_data, (cairo_surface_t * surface), (surface))
LANESWEEP_FORWARD(Rsvg, int, cairo_image_surface_get_stride, (cairo_surface_t * surface), (surface))
LANESWEEP_FORWARD(Rsvg, void, cairo_surface_flush, (cairo_surface_t * surface), (surface))
LANESWEEP_FORWARD(Rsvg, void, cairo_surface_destroy, (cairo_surface_t * surface), (surface))
LANESWEEP_FORWARD(Rsvg, cairo_t*, cairo_create, (cairo_surface_t * target), (target))
LANESWEEP_FORWARD(Rsvg, void, cairo_destroy, (cairo_t * cr), (cr))

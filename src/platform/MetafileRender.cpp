// Metafiles to SVG through libemf2svg (EMF) and libwmf (WMF). Both libraries are C; their headers are
// kept out of the rest of the picture code because they define short macros of their own.
#include "Metafile.h"

#include <QByteArray>
#include <cstdlib>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

QByteArray EmfToSvg(const QByteArray& data, int width, int height) {
  generatorOptions options{};
  options.nameSpace = const_cast<char*>("svg");
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  options.imgWidth = width;
  options.imgHeight = height;
  QByteArray copy = data;
  char* out = nullptr;
  size_t outLength = 0;
  const int ok = emf2svg(copy.data(), size_t(copy.size()), &out, &outLength, &options);
  QByteArray svg;
  if (ok && out)
    svg = QByteArray(out, qsizetype(outLength));
  free(out);
  return svg;
}

QByteArray WmfToSvg(const QByteArray& data) {
  wmfAPI* api = nullptr;
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR;
  if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
    if (api)
      wmf_api_destroy(api);
    return QByteArray();
  }
  QByteArray copy = data;
  QByteArray svg;
  wmfD_Rect bbox{};
  if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(copy.data()), long(copy.size())) == wmf_E_None &&
      wmf_scan(api, 0, &bbox) == wmf_E_None) {
    wmf_svg_t* device = WMF_SVG_GetData(api);
    device->out = wmf_stream_create(api, nullptr);
    device->Description = const_cast<char*>("");
    device->bbox = bbox;
    unsigned int w = 0, h = 0;
    wmf_display_size(api, &w, &h, MetafileScreenDpi, MetafileScreenDpi);
    device->width = w;
    device->height = h;
    const bool played = device->out && wmf_play(api, 0, &bbox) == wmf_E_None;
    char* buffer = nullptr;
    unsigned long length = 0;
    if (device->out)
      wmf_stream_destroy(api, device->out, &buffer, &length);
    // The buffer belongs to libwmf's allocator, which frees it with the API.
    if (played && buffer)
      svg = QByteArray(buffer, qsizetype(length));
  }
  wmf_api_destroy(api);
  return svg;
}

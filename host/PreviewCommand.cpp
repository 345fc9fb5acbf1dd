// corvale-host preview: the object drawn as the design canvas shows it, at its
// rectangle, saved as a picture in the format its file name's extension names.
#include "../framework/win32/CDibSection.h"
#include "../framework/win32/CMemoryDC.h"
#include "../framework/win32/CSelectGuard.h"
#include "HostCommand.h"
#include "PictureWriter.h"
#include "ProjectFile.h"
#include "Slots.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
constexpr std::int64_t kMaxSide = 8192; // pixels of the picture, after scaling
constexpr std::uint32_t kCanvasColor = 0xFFFFFF;

} // namespace

int RunPreview(HostContext& ctx) {
    CString scaleText;
    int scale = 1;
    // Checked by the command table: 1 to 32.
    if (ctx.TakeOption(u"--scale", scaleText) && !HostContext::ParseInt(scaleText, scale))
        scale = 1;
    const CString& projectPath = ctx.args[0];
    const CString& picturePath = ctx.args[1];

    ProjectFile project;
    PluginObjectPtr object(ctx.library, ctx.library.CreateExtensionObject());
    if (!object)
        return HostContext::Fail(u"preview", u"the library created no object");
    if (!project.Read(projectPath) || !project.LoadInto(object.get()))
        return HostContext::Fail(projectPath, project.Error());

    const RECT rect = project.m_rect;
    const std::int64_t width = std::int64_t(rect.right) - rect.left;
    const std::int64_t height = std::int64_t(rect.bottom) - rect.top;
    if (width <= 0 || height <= 0)
        return HostContext::Fail(projectPath, u"the object's rectangle is empty");
    if (width * scale > kMaxSide || height * scale > kMaxSide || rect.left == INT32_MIN ||
        rect.top == INT32_MIN)
        return HostContext::Fail(projectPath, u"the picture would be larger than 8192 pixels");

    // The canvas around the object: a white page. The viewport origin puts
    // the rectangle's top left corner at the picture's top left pixel, so the
    // object draws at its own canvas coordinates.
    CDibSection canvas(static_cast<int>(width), static_cast<int>(height));
    CMemoryDC dc;
    if (!canvas || !dc.Get())
        return HostContext::Fail(u"preview", u"cannot create the drawing surface");
    canvas.Fill(kCanvasColor);
    {
        CSelectGuard select(dc, canvas.Get());
        ::SetViewportOrgEx(dc, -rect.left, -rect.top, nullptr);
        CallSlot<void, HDC, const RECT*>(object.get(), kSlotDraw, dc.Get(), &rect);
        ::GdiFlush();
    }

    // Each canvas pixel becomes a scale x scale square.
    const int outWidth = static_cast<int>(width) * scale;
    const int outHeight = static_cast<int>(height) * scale;
    std::vector<std::uint32_t> picture(static_cast<size_t>(outWidth) * outHeight);
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x)
            picture[static_cast<size_t>(y) * outWidth + x] = canvas.Pixel(x / scale, y / scale);
    CString error;
    if (!PictureWriter::Write(picturePath, outWidth, outHeight, picture.data(), error))
        return HostContext::Fail(picturePath, error);
    return 0;
}

/*
 * Turns rows of 0x00RRGGBB pixels into picture file bytes through the Windows Imaging Component.
 * Write picks the container from the extension and EncodePng fixes it to PNG; both go through
 * Encode, which builds the whole file in a memory stream and copies it out. EncodeInto does the
 * format's work: palette indices for GIF, 24-bit rows for the rest. HRESULTs are carried along, so
 * after a failure the remaining imaging calls are skipped and the first error is the one reported.
 */
#include "PictureWriter.h"

#include "HostFiles.h"

#include "ComApartment.h"
#include "ComPointer.h"

#include <map>
#include <string>
#include <vector>
#include <wincodec.h>

namespace {
CString Failed(const char16_t* what, HRESULT hr) {
    return HostFiles::CannotBecause(what, static_cast<unsigned long>(hr));
}

// A GIF holds palette indices: the picture's own colours when they are few
// enough, else the nearest of 6 x 7 x 6 evenly spread ones.
struct IndexedPicture {
    // An entry's position is the index that pixels store, and the fixed palette's order has to
    // match the index arithmetic in ToIndexed.
    std::vector<WICColor> palette; // 0xAARRGGBB
    std::vector<BYTE> indices;
};

// Expects a positive width and height, which Ready has checked by then. The top byte of each pixel
// is masked away, so it cannot make two equal colours count as different.
IndexedPicture ToIndexed(int width, int height, const std::uint32_t* pixels) {
    IndexedPicture out;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::map<std::uint32_t, BYTE> own;
    // Counting stops at the 257th distinct colour, which is enough to know that the picture's own
    // colours do not fit in byte indices.
    for (size_t i = 0; i < count && own.size() <= 256; ++i)
        own.emplace(pixels[i] & 0xFFFFFF, 0);
    out.indices.resize(count);
    if (own.size() <= 256) {
        for (auto& entry : own) {
            // The palette's size before the push is the index of the new entry; the map's order
            // makes the palette ascend by colour value.
            entry.second = static_cast<BYTE>(out.palette.size());
            out.palette.push_back(0xFF000000 | entry.first);
        }
        for (size_t i = 0; i < count; ++i)
            out.indices[i] = own[pixels[i] & 0xFFFFFF];
        return out;
    }
    // The palette has 6 * 7 * 6 = 252 entries, with blue changing fastest and red slowest.
    const int levels[3] = {6, 7, 6}; // red, green, blue
    for (int r = 0; r < levels[0]; ++r)
        for (int g = 0; g < levels[1]; ++g)
            for (int b = 0; b < levels[2]; ++b)
                out.palette.push_back(0xFF000000 | (255 * r / (levels[0] - 1)) << 16 |
                                      (255 * g / (levels[1] - 1)) << 8 |
                                      (255 * b / (levels[2] - 1)));
    // Rounds to the nearest of n levels; 127 is half of 255. With n = 6, a value of 128 gives (640
    // + 127) / 255 = 3, whose palette value is 153.
    auto level = [](std::uint32_t value, int n) {
        return static_cast<int>((value * (n - 1) + 127) / 255);
    };
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        // Repeats the nesting of the palette loops: 0xFF8000 has levels 5, 3 and 0, so its index
        // is (5 * 7 + 3) * 6 + 0 = 228. White gives 251, the last entry.
        out.indices[i] = static_cast<BYTE>(
            (level((p >> 16) & 0xFF, levels[0]) * levels[1] + level((p >> 8) & 0xFF, levels[1])) *
                levels[2] +
            level(p & 0xFF, levels[2]));
    }
    return out;
}

// Encodes the pixels into the stream in the container's format.
bool EncodeInto(IWICImagingFactory* factory, IWICStream* stream, const GUID& container, int width,
                int height, const std::uint32_t* pixels, CString& error) {
    ComPointer<IWICBitmapEncoder> encoder;
    ComPointer<IWICBitmapFrameEncode> frame;
    ComPointer<IPropertyBag2> options;
    const bool indexed = IsEqualGUID(container, GUID_ContainerFormatGif);
    const WICPixelFormatGUID wanted =
        indexed ? GUID_WICPixelFormat8bppIndexed : GUID_WICPixelFormat24bppBGR;
    // SetPixelFormat writes back the format the encoder will really use, so it gets a copy and
    // wanted stays for the comparison.
    WICPixelFormatGUID format = wanted;
    HRESULT hr = factory->CreateEncoder(container, nullptr, encoder.Receive());
    if (SUCCEEDED(hr))
        hr = encoder->Initialize(stream, WICBitmapEncoderNoCache);
    if (SUCCEEDED(hr))
        hr = encoder->CreateNewFrame(frame.Receive(), options.Receive());
    if (SUCCEEDED(hr))
        hr = frame->Initialize(options.Get());
    if (SUCCEEDED(hr))
        hr = frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height));
    if (SUCCEEDED(hr))
        hr = frame->SetPixelFormat(&format);
    // The rows below are laid out for exactly the wanted format; with any other the encoder would
    // misread them, so a substitute counts as a failure.
    if (SUCCEEDED(hr) && !IsEqualGUID(format, wanted))
        hr = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    if (indexed) {
        const IndexedPicture picture = ToIndexed(width, height, pixels);
        ComPointer<IWICPalette> palette;
        if (SUCCEEDED(hr))
            hr = factory->CreatePalette(palette.Receive());
        if (SUCCEEDED(hr))
            hr = palette->InitializeCustom(const_cast<WICColor*>(picture.palette.data()),
                                           static_cast<UINT>(picture.palette.size()));
        if (SUCCEEDED(hr))
            hr = frame->SetPalette(palette.Get());
        // Indices take one byte per pixel without padding, so the stride is the width and all rows
        // go in one call.
        if (SUCCEEDED(hr))
            hr = frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width),
                                    static_cast<UINT>(picture.indices.size()),
                                    const_cast<BYTE*>(picture.indices.data()));
    }
    // Blue, green, red per pixel, rows padded to four bytes.
    const UINT stride = (static_cast<UINT>(width) * 3 + 3) & ~3u;
    // A width of 5 needs 15 bytes, padded to a stride of 16. The vector starts zeroed and the loop
    // never writes the padding, so it stays zero. GIF needs no row buffer.
    std::vector<BYTE> row(indexed ? 0 : stride);
    for (int y = 0; !indexed && SUCCEEDED(hr) && y < height; ++y) {
        const std::uint32_t* in = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            // The casts keep the low byte after each shift, which turns 0x00RRGGBB into the blue,
            // green, red order of the 24bppBGR format.
            row[3 * x] = static_cast<BYTE>(in[x]);
            row[3 * x + 1] = static_cast<BYTE>(in[x] >> 8);
            row[3 * x + 2] = static_cast<BYTE>(in[x] >> 16);
        }
        hr = frame->WritePixels(1, stride, stride, row.data());
    }
    // The frame has to be committed before the encoder, whose own commit finishes the file in the
    // stream.
    if (SUCCEEDED(hr))
        hr = frame->Commit();
    if (SUCCEEDED(hr))
        hr = encoder->Commit();
    if (FAILED(hr)) {
        error = Failed(u"encode the picture", hr);
        return false;
    }
    return true;
}

bool CreateFactory(ComPointer<IWICImagingFactory>& factory, CString& error) {
    HRESULT hr =
        ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Receive()));
    if (FAILED(hr)) {
        error = Failed(u"use the imaging component", hr);
        return false;
    }
    return true;
}

// COM and a picture that is not empty, as both ways of encoding need.
bool Ready(const ComApartment& com, int width, int height, CString& error) {
    // Tested before either value is converted to an unsigned size, where a negative one would
    // become huge.
    if (width <= 0 || height <= 0) {
        error = u"the picture is empty";
        return false;
    }
    if (!com.Ok()) {
        error = u"COM cannot be used";
        return false;
    }
    return true;
}
} // namespace

const GUID* PictureWriter::FormatOf(const CString& path) {
    static const struct {
        const char16_t* extension;
        const GUID* format;
    } kFormats[] = {
        {u".png", &GUID_ContainerFormatPng},  {u".bmp", &GUID_ContainerFormatBmp},
        {u".jpg", &GUID_ContainerFormatJpeg}, {u".jpeg", &GUID_ContainerFormatJpeg},
        {u".tif", &GUID_ContainerFormatTiff}, {u".tiff", &GUID_ContainerFormatTiff},
        {u".gif", &GUID_ContainerFormatGif},
    };
    // The last dot may belong to a folder: in C:\a.b\pic the tail is .b\pic, and the separator in
    // it shows that the file has no extension.
    const int dot = path.ReverseFind(u'.');
    if (dot < 0 || path.Mid(dot).FindOneOf(u"\\/") >= 0)
        return nullptr;
    const CString extension = path.Mid(dot);
    for (const auto& entry : kFormats)
        if (extension.CompareNoCase(entry.extension) == 0)
            return entry.format;
    return nullptr;
}

// The picture's file bytes in the container's format, encoded in memory.
bool PictureWriter::Encode(const GUID& container, int width, int height,
                           const std::uint32_t* pixels, std::vector<std::uint8_t>& bytes,
                           CString& error) {
    // Declared before the interface pointers so that it is destroyed after them; they must be
    // released while COM is still usable.
    ComApartment com;
    if (!Ready(com, width, height, error))
        return false;
    ComPointer<IWICImagingFactory> factory;
    if (!CreateFactory(factory, error))
        return false;
    // A memory stream that frees its memory with the last reference.
    ComPointer<IStream> memory;
    ComPointer<IWICStream> stream;
    HRESULT hr = ::CreateStreamOnHGlobal(nullptr, TRUE, memory.Receive());
    if (SUCCEEDED(hr))
        hr = factory->CreateStream(stream.Receive());
    if (SUCCEEDED(hr))
        hr = stream->InitializeFromIStream(memory.Get());
    if (FAILED(hr)) {
        error = Failed(u"make a stream in memory", hr);
        return false;
    }
    // EncodeInto commits the encoder before it returns true, so the memory stream then holds the
    // complete file.
    if (!EncodeInto(factory.Get(), stream.Get(), container, width, height, pixels, error))
        return false;
    STATSTG stat{};
    const LARGE_INTEGER start{};
    hr = memory->Stat(&stat, STATFLAG_NONAME);
    // Encoding moved the stream's position, so without going back to the start the read would miss
    // the bytes before it.
    if (SUCCEEDED(hr))
        hr = memory->Seek(start, STREAM_SEEK_SET, nullptr);
    std::vector<std::uint8_t> out(SUCCEEDED(hr) ? static_cast<size_t>(stat.cbSize.QuadPart) : 0);
    ULONG read = 0;
    if (SUCCEEDED(hr))
        hr = memory->Read(out.data(), static_cast<ULONG>(out.size()), &read);
    // A short read can come with a success code; it is reported as E_FAIL so that a truncated
    // picture is never returned.
    if (FAILED(hr) || read != out.size()) {
        error = Failed(u"read the picture back from memory", FAILED(hr) ? hr : E_FAIL);
        return false;
    }
    // The caller's vector changes only here, so on every failure it keeps what it held.
    bytes.swap(out);
    return true;
}

bool PictureWriter::Write(const CString& path, int width, int height, const std::uint32_t* pixels,
                          CString& error) {
    // The extension is settled first, so an unsupported one fails before any encoding and leaves
    // the target file alone.
    const GUID* format = FormatOf(path);
    if (!format) {
        error = u"the file's extension names no picture format the driver writes";
        return false;
    }
    // Encoded in memory, then saved as every file of the driver is.
    std::vector<std::uint8_t> bytes;
    // The && keeps a failed encoding from reaching WriteAll, so an existing file is not replaced
    // by an empty one.
    return Encode(*format, width, height, pixels, bytes, error) &&
           HostFiles::WriteAll(path, std::string(bytes.begin(), bytes.end()), error);
}

bool PictureWriter::EncodePng(int width, int height, const std::uint32_t* pixels,
                              std::vector<std::uint8_t>& png, CString& error) {
    return Encode(GUID_ContainerFormatPng, width, height, pixels, png, error);
}

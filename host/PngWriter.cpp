/*
 * Turns 0x00RRGGBB pixels into a PNG and saves it in two stages. Write checks the size and sets up
 * COM, Encode builds the whole PNG in a memory stream, and only a complete result goes on to
 * HostFiles::WriteAll. Inside Encode one HRESULT runs through the chain of calls: after a failure
 * the later steps are skipped, and that first error becomes the message.
 */
#include "PngWriter.h"

#include "HostFiles.h"

#include "ComApartment.h"
#include "ComPointer.h"

#include <string>
#include <vector>
#include <wincodec.h>

namespace {
// A system error that the imaging component passed on in words, others by
// their code.
CString Failed(const char16_t* what, HRESULT hr) {
    // 0x80070005, for example, has the Win32 facility and code 5, so it is worded as system error
    // 5.
    if (HRESULT_FACILITY(hr) == FACILITY_WIN32)
        return CString(what) + u": " + HostFiles::ErrorText(HRESULT_CODE(hr));
    CString s;
    s.Format(u" (0x%08lX)", static_cast<unsigned long>(hr));
    return CString(what) + s;
}

// The PNG file's bytes, encoded in memory: the file is then saved as every
// file of the driver is.
bool Encode(std::string& bytes, int width, int height, const std::uint32_t* pixels,
            CString& error) {
    ComPointer<IWICImagingFactory> factory;
    HRESULT hr =
        ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Receive()));
    if (FAILED(hr)) {
        error = Failed(u"the imaging component is not available", hr);
        return false;
    }
    ComPointer<IWICStream> stream;
    ComPointer<IWICBitmapEncoder> encoder;
    ComPointer<IWICBitmapFrameEncode> frame;
    ComPointer<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    ComPointer<IStream> memory;
    // TRUE makes the stream free its memory block on the last release, so the bytes have to be
    // copied out before this function returns.
    hr = ::CreateStreamOnHGlobal(nullptr, TRUE, memory.Receive());
    if (SUCCEEDED(hr))
        hr = factory->CreateStream(stream.Receive());
    if (SUCCEEDED(hr))
        hr = stream->InitializeFromIStream(memory.Get());
    if (FAILED(hr)) {
        error = Failed(u"cannot encode the picture", hr);
        return false;
    }
    hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Receive());
    if (SUCCEEDED(hr))
        hr = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache);
    if (SUCCEEDED(hr))
        hr = encoder->CreateNewFrame(frame.Receive(), options.Receive());
    if (SUCCEEDED(hr))
        hr = frame->Initialize(options.Get());
    if (SUCCEEDED(hr))
        hr = frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height));
    if (SUCCEEDED(hr))
        hr = frame->SetPixelFormat(&format);
    // SetPixelFormat replaces the format with the closest one the encoder takes; after such a
    // change the three-byte pixels below would be misread.
    if (SUCCEEDED(hr) && !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR))
        hr = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    // Blue, green, red per pixel, rows padded to four bytes.
    const UINT stride = (static_cast<UINT>(width) * 3 + 3) & ~3u;
    // Five pixels take 15 bytes and get a stride of 16. The buffer is reused from row to row, and
    // its padding keeps the zeros it starts with.
    std::vector<BYTE> row(stride);
    for (int y = 0; SUCCEEDED(hr) && y < height; ++y) {
        const std::uint32_t* in = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            // 0x00112233 is stored as 33 22 11; the top byte is dropped.
            row[3 * x] = static_cast<BYTE>(in[x]);
            row[3 * x + 1] = static_cast<BYTE>(in[x] >> 8);
            row[3 * x + 2] = static_cast<BYTE>(in[x] >> 16);
        }
        hr = frame->WritePixels(1, stride, stride, row.data());
    }
    // The frame has to be committed before the encoder that holds it.
    if (SUCCEEDED(hr))
        hr = frame->Commit();
    if (SUCCEEDED(hr))
        hr = encoder->Commit();
    // The memory block can be larger than what was written to it, so the length is taken from the
    // stream.
    STATSTG stat = {};
    if (SUCCEEDED(hr))
        hr = memory->Stat(&stat, STATFLAG_NONAME);
    HGLOBAL global = nullptr;
    if (SUCCEEDED(hr))
        hr = ::GetHGlobalFromStream(memory.Get(), &global);
    if (FAILED(hr)) {
        error = Failed(u"cannot encode the picture", hr);
        return false;
    }
    const void* data = ::GlobalLock(global);
    if (!data) {
        error = HostFiles::LastError(u"encode the picture");
        return false;
    }
    bytes.assign(static_cast<const char*>(data), static_cast<size_t>(stat.cbSize.QuadPart));
    ::GlobalUnlock(global);
    return true;
}
} // namespace

bool PngWriter::Write(const CString& path, int width, int height, const std::uint32_t* pixels,
                      CString& error) {
    if (width <= 0 || height <= 0) {
        error = u"the picture is empty";
        return false;
    }
    // Declared here so that it outlives the COM pointers, which Encode releases before it returns.
    ComApartment com;
    if (!com.Ok()) {
        error = u"COM cannot be used";
        return false;
    }
    std::string bytes;
    return Encode(bytes, width, height, pixels, error) && HostFiles::WriteAll(path, bytes, error);
}

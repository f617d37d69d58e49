/*
 * Turns a form into a resource request and loads it in the form's target. Each control is visited
 * in document order: its state is read from the native control, typed input is checked, and names
 * and values are converted to the form's charset and written to the encoder that all steps share.
 * The finished text becomes the body of a POST or the query of a GET. A false result from any step
 * stops the whole submission, so that no partial form is sent.
 */
#include "dom/forms/form_submit.h"

#include "dom/doc_state.h"
#include "dom/forms/form_encoder.h"
#include "dom/forms/form_vocabulary.h"
#include "dom/frame_calls.h"
#include "dom/items/navigation.h"
#include "net/resource/resource_request.h"

namespace {

// What the steps of one submission share. It refers to the document, form and submitter without
// owning them, so it must not outlive the call that made it.
struct Submission {
    TDomDocument& document;
    const TForm& form;
    const TFormSubmitter& submitter;
    TFormEncoder encoder;
    TByteBuffer lostFields{};  ///< one name a line

    ScopedStr convert(std::string_view text) const {
        return ScopedStr{TFormEncoder_ToCharset(text, TDom_FrameCalls().documentCharset(document),
                                                form.charset)};
    }
};

// False means that a text could not be converted. An empty name still succeeds, though the encoder
// writes nothing for it, and failed writes show up in TFormEncoder_Finish.
bool AddField(Submission& submission, std::string_view name, std::string_view value) {
    const ScopedStr sentName = submission.convert(name);
    const ScopedStr sentValue = submission.convert(value);
    if (!sentName || !sentValue)
        return false;
    TFormEncoder_WriteField(submission.encoder, TStrHandle_View(sentName),
                            TStrHandle_View(sentValue));
    return true;
}

bool AddValue(Submission& submission, const TFormControl& control) {
    // A control with no value at all is left out, while an empty value is sent, as "name=".
    return !control.value ||
           AddField(submission, TStrHandle_View(control.name), TStrHandle_View(control.value));
}

bool AddFile(Submission& submission, const TFormControl& control) {
    const ScopedStr name = submission.convert(TStrHandle_View(control.name));
    if (!name)
        return false;
    // The path is passed on unconverted, because it is also used to open the file.
    if (TFormEncoder_WriteMultipartFile(submission.encoder, TStrHandle_View(name),
                                        TStrHandle_View(control.value)))
        return true;
    TFrame& frame = *submission.document.frame;
    TDom_FrameCalls().reportUnreadableFile(frame);
    return false;
}

bool AddTextEntry(Submission& submission, TFormControl& control) {
    // The pull has to come first: the check reads the record and would otherwise judge an older
    // text.
    if (!TFormControl_PullFromWidget(submission.document, control) ||
        !TFormControl_CheckInput(submission.document, control))
        return false;
    // Lost characters do not stop the submission. The field's name is noted, and the list goes
    // along with the request.
    if (control.valueLost && !(submission.lostFields.append(TStrHandle_View(control.name)) &&
                               submission.lostFields.append("\n")))
        return false;
    // In the other two encodings a file input is sent as an ordinary field that holds the path,
    // without the file's bytes.
    if (control.kind == FormControlKind::File &&
        submission.encoder.encoding == FormEncoding::Multipart)
        return AddFile(submission, control);
    return AddField(submission, TStrHandle_View(control.name), TStrHandle_View(control.value));
}

bool AddCheckable(Submission& submission, TFormControl& control) {
    // TFormControl_PullFromWidget does not read check boxes and radio buttons, so the host is
    // asked here. Without a native control the record's state counts.
    if (control.widget) {
        THostControlRequest request{.property = ControlProperty::Checked};
        if (!TDom_FrameCalls().getControlValue(*submission.document.frame, control.widget, request))
            return false;
        control.checked = request.flag;
    }
    return !control.checked || AddValue(submission, control);
}

// Each selected option gives a field of its own under the select's name: with "b" and "c" selected
// in a list named "n", the URL-encoded form is n=b&n=c.
bool AddSelectedOptions(Submission& submission, const TFormControl& select) {
    for (TFormControl* option : select.options) {
        if (!TFormControl_PullFromWidget(submission.document, *option))
            return false;
        if (option->checked &&
            !AddField(submission, TStrHandle_View(select.name),
                      TStrHandle_View(option->value ? option->value : option->optionText)))
            return false;
    }
    return true;
}

// A control that is left out, being disabled or nameless, counts as success; false would end the
// submission.
bool TFormEncoder_EncodeControl(Submission& submission, TFormControl& control) {
    if (control.disabled || TStrHandle_View(control.name).empty())
        return true;
    if (control.isTextEntry())
        return AddTextEntry(submission, control);
    if (control.isCheckable())
        return AddCheckable(submission, control);
    if (control.kind == FormControlKind::Select)
        return AddSelectedOptions(submission, control);
    // Of several submit buttons only the one that was used is sent. Reset and plain buttons never
    // are, and an image adds its coordinates after all the controls.
    const bool sent =
        control.kind == FormControlKind::Hidden ||
        (control.kind == FormControlKind::Submit && &control == submission.submitter.control);
    return !sent || AddValue(submission, control);
}

// An image named "map" that was clicked at x = 12 sends map.x=12. Without a name the dot is
// dropped too, giving x=12.
bool AddImageCoordinate(Submission& submission, char axis, int coordinate) {
    const std::string_view image = TStrHandle_View(submission.submitter.control->name);
    const ScopedStr name{TStrHandle_Join(image, image.empty() ? "" : ".", axis)};
    const ScopedStr value{TStrHandle_Join(coordinate)};
    return name && value && AddField(submission, TStrHandle_View(name), TStrHandle_View(value));
}

std::optional<std::string_view> TForm_BuildSubmission(Submission& submission) {
    for (TFormControl* control : submission.form.controls) {
        if (!TFormEncoder_EncodeControl(submission, *control))
            return std::nullopt;
    }
    const auto& [control, point] = submission.submitter;
    if (control && control->kind == FormControlKind::Image &&
        !(AddImageCoordinate(submission, 'x', point.x) &&
          AddImageCoordinate(submission, 'y', point.y)))
        return std::nullopt;
    return TFormEncoder_Finish(submission.encoder);
}

BodyKind BodyKindOf(FormEncoding encoding) {
    if (encoding == FormEncoding::Multipart)
        return BodyKind::Multipart;
    return encoding == FormEncoding::PlainText ? BodyKind::PlainText : BodyKind::UrlEncoded;
}

bool TForm_PrepareSubmitRequest(TDomDocument& document, TResourceRequest& request,
                                const TForm& form, const TFormSubmitter& submitter) {
    // These tests come before any control is read, so a disabled button or a blank action ends the
    // submission without a report to the user.
    if ((submitter.control && submitter.control->disabled) || !form.action ||
        TAtom_IsBlank(form.action.get()))
        return false;
    // A GET is URL-encoded whatever the form asks for, because its fields become the query of the
    // address.
    const bool post = form.method == FormMethod::Post;
    Submission submission{document, form, submitter,
                          TFormEncoder{post ? form.encoding : FormEncoding::UrlEncoded}};
    // The view points into the encoder of `submission`, which must stay alive and unwritten until
    // the request has been filled below.
    const auto body = TForm_BuildSubmission(submission);
    TFrame& frame = *document.frame;
    // The body is tested first, so refused input leaves the request uninitialized.
    if (!body ||
        TResourceRequest_Init(request, WithCacheMode(ResourceFlag::Link, CacheMode::Bypass),
                              post ? HttpMethod::Post : HttpMethod::Get, form.action.get(),
                              TDom_FrameCalls().url(frame),
                              TDom_FrameCalls().resources(frame)) != Status::Ok)
        return false;
    request.formSubmission = true;
    const std::string_view lost = submission.lostFields.text();
    if (!lost.empty() && !(request.lostFields = TStrHandle_FromBytes(lost)))
        return false;
    return post ? TResourceRequest_SetBody(request, BodyKindOf(form.encoding), *body)
                : TResourceRequest_SetFormQuery(request, *body);
}

}  // namespace

// Judges the text in the record, so the caller must have pulled it from the native control. A
// required but empty input is tested before the mask, because it has a message of its own.
bool TFormControl_CheckInput(TDomDocument& document, const TFormControl& control) {
    TFrame& frame = *document.frame;
    const std::string_view text = TStrHandle_View(control.value);
    const std::string_view mask = TStrHandle_View(control.format);
    if (control.inputRequired && text.empty()) {
        TDom_FrameCalls().reportRequiredInputEmpty(frame);
        return false;
    }
    if (TWmlInput_CheckFormat(text, mask))
        return true;
    // The host shows the refused text, which for a password it must not.
    TDom_FrameCalls().reportRefusedText(frame, mask,
                                        control.kind == FormControlKind::Password ? "" : text);
    return false;
}

void TForm_Submit(TDomDocument& document, TForm& form, const TFormSubmitter& submitter) {
    ScopedRequest request;
    // When preparation fails, nothing is loaded and the current document stays.
    if (TForm_PrepareSubmitRequest(document, request, form, submitter))
        TDomNavigation_LoadInTarget(*document.frame, form.target.get(), request);
}

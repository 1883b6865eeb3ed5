#include "toolkit/command_line.h"

#include <exception>
#include <string>
#include <utility>

#include "toolkit/dispatch.h"
#include "toolkit/owned.h"

namespace toolkit {
namespace {

// The text in one std::string, and its length in characters. Positions and counts come and go
// in characters; where the text is all single-byte characters (commands mostly are), a
// character position is the byte position and no walk over the text is needed.
struct KnopfwerkCommandLineBuffer {
  GtkEntryBuffer parent;
  std::string* text;
  guint chars;
  std::size_t longest;
  std::function<void()>* refused;  // nullptr: nobody listens
};

struct KnopfwerkCommandLineBufferClass {
  GtkEntryBufferClass parent;
};

G_DEFINE_TYPE(KnopfwerkCommandLineBuffer, knopfwerk_command_line_buffer, GTK_TYPE_ENTRY_BUFFER)

KnopfwerkCommandLineBuffer* Self(GtkEntryBuffer* buffer) {
  return G_TYPE_CHECK_INSTANCE_CAST(buffer, knopfwerk_command_line_buffer_get_type(),
                                    KnopfwerkCommandLineBuffer);
}

KnopfwerkCommandLineBuffer* BufferOf(GtkWidget* command_line) {
  return Self(gtk_entry_get_buffer(GTK_ENTRY(command_line)));
}

void Refuse(GtkWidget* command_line, KnopfwerkCommandLineBuffer* self) {
  if (command_line) gtk_widget_error_bell(command_line);
  if (self->refused) Dispatch(*self->refused);
}

// The byte offset of character `position` (at most the length).
std::size_t ByteOffset(const KnopfwerkCommandLineBuffer* self, guint position) {
  if (self->chars == self->text->size()) return position;
  const char* start = self->text->data();
  return static_cast<std::size_t>(g_utf8_offset_to_pointer(start, position) - start);
}

const gchar* GetText(GtkEntryBuffer* buffer, gsize* n_bytes) {
  KnopfwerkCommandLineBuffer* self = Self(buffer);
  if (n_bytes) *n_bytes = self->text->size();
  return self->text->c_str();
}

guint GetLength(GtkEntryBuffer* buffer) { return Self(buffer)->chars; }

guint InsertText(GtkEntryBuffer* buffer, guint position, const gchar* chars, guint n_chars) {
  KnopfwerkCommandLineBuffer* self = Self(buffer);
  if (position > self->chars) position = self->chars;
  const auto n_bytes = static_cast<std::size_t>(g_utf8_offset_to_pointer(chars, n_chars) - chars);
  // Nothing is inserted: the entry rings the bell, as it does for a refused insertion.
  if (n_bytes > self->longest - self->text->size()) {
    Refuse(nullptr, self);
    return 0;
  }
  try {
    self->text->insert(ByteOffset(self, position), chars, n_bytes);
  } catch (const std::exception&) {
    return 0;
  }
  self->chars += n_chars;
  gtk_entry_buffer_emit_inserted_text(buffer, position, chars, n_chars);
  return n_chars;
}

guint DeleteText(GtkEntryBuffer* buffer, guint position, guint n_chars) {
  KnopfwerkCommandLineBuffer* self = Self(buffer);
  if (position > self->chars) position = self->chars;
  if (n_chars > self->chars - position) n_chars = self->chars - position;
  if (n_chars == 0) return 0;
  const std::size_t from = ByteOffset(self, position);
  const std::size_t to = ByteOffset(self, position + n_chars);
  self->text->erase(from, to - from);
  self->chars -= n_chars;
  gtk_entry_buffer_emit_deleted_text(buffer, position, n_chars);
  return n_chars;
}

void Finalize(GObject* object) {
  KnopfwerkCommandLineBuffer* self = Self(GTK_ENTRY_BUFFER(object));
  delete self->text;
  delete self->refused;
  G_OBJECT_CLASS(knopfwerk_command_line_buffer_parent_class)->finalize(object);
}

void knopfwerk_command_line_buffer_init(KnopfwerkCommandLineBuffer* self) {
  self->text = new std::string();
  self->chars = 0;
  self->longest = kLongestCommandLine;
  self->refused = nullptr;
}

void knopfwerk_command_line_buffer_class_init(KnopfwerkCommandLineBufferClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = Finalize;
  GtkEntryBufferClass* buffer_class = GTK_ENTRY_BUFFER_CLASS(klass);
  buffer_class->get_text = GetText;
  buffer_class->get_length = GetLength;
  buffer_class->insert_text = InsertText;
  buffer_class->delete_text = DeleteText;
}

// GTK's own paste takes out the selection before it inserts, so a refused paste would still
// lose the selected text. This one first looks whether the clipboard's text fits in place of the
// selection, and only then replaces it, as GTK's does: the caret ends after the pasted text.
void PasteReceived(GtkClipboard*, const gchar* text, gpointer data) {
  GObjectPtr<GtkWidget> command_line(static_cast<GtkWidget*>(data));
  // Destroyed while the clipboard's owner was answering.
  if (!text || !gtk_widget_get_parent(command_line.get())) return;
  GtkEditable* editable = GTK_EDITABLE(command_line.get());
  KnopfwerkCommandLineBuffer* self = BufferOf(command_line.get());
  gint start = 0, end = 0;
  std::size_t selected = 0;
  if (gtk_editable_get_selection_bounds(editable, &start, &end))
    selected =
        ByteOffset(self, static_cast<guint>(end)) - ByteOffset(self, static_cast<guint>(start));
  const std::size_t length = std::char_traits<char>::length(text);
  if (length > self->longest - (self->text->size() - selected)) {
    Refuse(command_line.get(), self);
    return;
  }
  gtk_editable_delete_selection(editable);
  gint position = gtk_editable_get_position(editable);
  gtk_editable_insert_text(editable, text, static_cast<gint>(length), &position);
  gtk_editable_set_position(editable, position);
}

void OnPasteClipboard(GtkEntry* entry, gpointer) {
  g_signal_stop_emission_by_name(entry, "paste-clipboard");
  GtkWidget* widget = GTK_WIDGET(entry);
  if (!gtk_editable_get_editable(GTK_EDITABLE(entry))) {
    gtk_widget_error_bell(widget);
    return;
  }
  gtk_clipboard_request_text(gtk_widget_get_clipboard(widget, GDK_SELECTION_CLIPBOARD),
                             PasteReceived, g_object_ref(entry));
}

}  // namespace

GtkWidget* NewCommandLine(std::size_t longest) {
  GObjectPtr<GtkEntryBuffer> buffer(
      GTK_ENTRY_BUFFER(g_object_new(knopfwerk_command_line_buffer_get_type(), nullptr)));
  Self(buffer.get())->longest = longest;
  GtkWidget* command_line = gtk_entry_new_with_buffer(buffer.get());
  g_signal_connect(command_line, "paste-clipboard", G_CALLBACK(OnPasteClipboard), nullptr);
  return command_line;
}

void ConnectRefusedInsertion(GtkWidget* command_line, std::function<void()> handler) {
  KnopfwerkCommandLineBuffer* self = BufferOf(command_line);
  delete self->refused;
  self->refused = new std::function<void()>(std::move(handler));
}

std::string EditText(GtkWidget* edit) { return gtk_entry_get_text(GTK_ENTRY(edit)); }

void SetEditText(GtkWidget* edit, const std::string& text) {
  if (EditText(edit) == text) return;
  gtk_entry_set_text(GTK_ENTRY(edit), text.c_str());
  gtk_editable_select_region(GTK_EDITABLE(edit), 0, 0);
  gtk_editable_set_position(GTK_EDITABLE(edit), 0);
}

}  // namespace toolkit

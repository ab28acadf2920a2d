// A file of the family's own (the record of play as CSV) handed to the browser as a
// download: made here from its bytes (UTF-8), never sent anywhere.
export function offerDownload(name, bytes) {
  try {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'text/csv;charset=utf-8' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser has taken the bytes once the click has been handled.
    setTimeout(() => URL.revokeObjectURL(url), 0);
    return true;
  } catch (error) {
    console.error(`could not offer ${name}: ${error}`);
    return false;
  }
}

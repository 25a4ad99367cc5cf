; A stand-in for a DOS program that a batch file calls (FRACTINT, KORVANE ...),
; assembled once per name:  nasm -f bin -DSTUB_NAME=FRACTINT -o FRACTINT.COM dos_stub.asm
;
; Every call
;   - appends one line to D:\CALLS.LOG: the program's name and then its command
;     tail exactly as DOS handed it over (the bytes at 81h, as many as the count
;     at 80h of the PSP says), ended by CR LF; all stubs share this log, so it
;     shows the order of the calls;
;   - appends one byte to D:\<name>.CNT, whose size before that is the number of
;     the call (0 for the first);
;   - ends with the error level that the digit at that position of D:\<name>.LVL
;     gives (the last digit when the file is shorter, 0 when there is none).
; D: is the harness's tools drive, so the stub writes nothing into the folder
; the batch file runs in.
;
; Assembled with -DSAVES_PICTURES, the stub also does what Fractint does at
; the end of a batch run: a word SAVENAME=NAME in its tail makes the file
; NAME.GIF (holding "GIF89a") in the current folder.

%ifndef STUB_NAME
%error "STUB_NAME must be defined"
%endif
%defstr STUB_TEXT STUB_NAME

        cpu     8086
        org     100h

start:
        ; --- the log line -------------------------------------------------
        mov     dx, log_name
        call    open_for_append
        jc      .counter
        mov     bx, ax
        mov     dx, stub_text
        mov     cx, stub_text_len
        call    write_bytes
        mov     dx, 81h
        xor     ch, ch
        mov     cl, [80h]
        call    write_bytes
        mov     dx, crlf
        mov     cx, 2
        call    write_bytes
        call    close_file

.counter:
        ; --- the number of this call ---------------------------------------
        mov     word [call_number], 0
        mov     dx, count_name
        call    open_for_append
        jc      .level
        mov     bx, ax
        mov     ax, [file_size]
        mov     [call_number], ax
        mov     dx, crlf
        mov     cx, 1
        call    write_bytes
        call    close_file

.level:
        ; --- the error level ------------------------------------------------
        mov     byte [level], 0
        mov     ax, 3D00h               ; open for reading
        mov     dx, level_name
        int     21h
        jc      .exit
        mov     bx, ax
        mov     ah, 3Fh
        mov     dx, level_buffer
        mov     cx, level_buffer_size
        int     21h
        jc      .close_level
        or      ax, ax
        jz      .close_level
        mov     si, [call_number]
        cmp     si, ax
        jb      .pick
        mov     si, ax
        dec     si                      ; past the end: the last digit
.pick:
        mov     al, [level_buffer + si]
        sub     al, '0'
        cmp     al, 9
        ja      .close_level            ; not a digit: level 0
        mov     [level], al
.close_level:
        call    close_file

.exit:
%ifdef SAVES_PICTURES
        call    save_picture
%endif
        mov     ah, 4Ch
        mov     al, [level]
        int     21h

; Opens the file named at DS:DX for writing at its end, creating it when it
; does not exist. CF set on failure; else AX = handle, [file_size] = its size.
open_for_append:
        push    dx
        mov     ax, 3D01h
        int     21h
        pop     dx
        jnc     .opened
        mov     ah, 3Ch
        xor     cx, cx
        int     21h
        jc      .done
.opened:
        push    ax
        mov     bx, ax
        mov     ax, 4202h               ; seek to the end: DX:AX = size
        xor     cx, cx
        xor     dx, dx
        int     21h
        mov     [file_size], ax
        pop     ax
        clc
.done:
        ret

; Writes CX bytes from DS:DX to handle BX.
write_bytes:
        jcxz    .none
        mov     ah, 40h
        int     21h
.none:
        ret

; Closes handle BX.
close_file:
        mov     ah, 3Eh
        int     21h
        ret

%ifdef SAVES_PICTURES
; Creates NAME.GIF for the first SAVENAME=NAME word of the command tail (the
; name ends at a blank, a CR or the tail's end; 8 characters at most).
save_picture:
        xor     ch, ch
        mov     cl, [80h]
        mov     si, 81h
.find:
        cmp     cx, savename_len
        jb      .none
        push    si
        push    cx
        mov     di, savename
        mov     cx, savename_len
.compare:
        mov     al, [si]
        cmp     al, [di]
        jne     .differs
        inc     si
        inc     di
        loop    .compare
.differs:
        mov     dx, cx                  ; 0 when every byte matched
        pop     cx
        pop     si
        or      dx, dx
        jz      .found
        inc     si
        dec     cx
        jmp     .find
.found:
        add     si, savename_len
        sub     cx, savename_len
        mov     di, picture_name
        mov     bx, 8
.copy:
        jcxz    .named
        mov     al, [si]
        cmp     al, ' '
        jbe     .named
        mov     [di], al
        inc     si
        inc     di
        dec     cx
        dec     bx
        jnz     .copy
.named:
        cmp     di, picture_name
        je      .none                   ; SAVENAME= with no name
        mov     word [di], '.G'
        mov     word [di + 2], 'IF'
        mov     byte [di + 4], 0
        mov     ah, 3Ch                 ; create
        xor     cx, cx
        mov     dx, picture_name
        int     21h
        jc      .none
        mov     bx, ax
        mov     dx, gif_signature
        mov     cx, gif_signature_len
        call    write_bytes
        call    close_file
.none:
        ret

savename:       db      "SAVENAME="
savename_len    equ     $ - savename
gif_signature:  db      "GIF89a"
gif_signature_len equ   $ - gif_signature
picture_name:   times 13 db 0
%endif

stub_text:      db      STUB_TEXT
stub_text_len   equ     $ - stub_text
crlf:           db      13, 10
log_name:       db      "D:\CALLS.LOG", 0
count_name:     db      "D:\", STUB_TEXT, ".CNT", 0
level_name:     db      "D:\", STUB_TEXT, ".LVL", 0

call_number:    dw      0
file_size:      dw      0
level:          db      0
level_buffer_size equ   256
level_buffer:   times level_buffer_size db 0

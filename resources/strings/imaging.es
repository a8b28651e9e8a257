# Textos de imagen (español).
61477	Elegir una imagen
61478	Ajuste
61479	Marco de impresión
61480	Transparente
61508	No se puede abrir la foto «%2» de la imagen %1.\n\n%3\n\nCarpeta: %4\n\nVuelva a elegir una imagen.
61525	No se puede abrir la foto «%1».\n\n%2\n\nCarpeta: %3\n\nVuelva a elegir una imagen.
61526	La foto «%1» está dañada: solo se ha podido leer una parte y falta el resto.\n\nCarpeta: %2
61527	El archivo ya no existe: puede que se haya movido, renombrado o eliminado.
61528	No se puede leer el archivo: puede que no tenga permiso para abrirlo o que no sea un archivo normal.
61529	Solo se pueden abrir imágenes de mapa de bits de Windows (.bmp), GIF (.gif) y JPEG (.jpg, .jpeg, .jpe, .pmp).
61530	El archivo está dañado o no es una imagen del tipo que indica su nombre.
61531	La imagen es demasiado grande: %1 × %2 píxeles (se pueden abrir como máximo %3 millones de píxeles).
61532	No hay memoria suficiente para abrir esta imagen de %1 × %2 píxeles. Cierre otros programas e inténtelo de nuevo.
61514	Imagen
2609	DejaVu Sans
2610	DejaVu Sans

-- ibpsDetail rows of the 小额支付系统(BEPS)对账申请报文 that the bank side sends in.
--
-- One row per element, in document order under <Document>: aggregates are
-- Kind 1 rows holding their literal opening and closing tags, values are
-- Kind 0 rows. Indent is the nesting depth, 是否强制项 "M" marks elements the
-- format requires, Xml类型 holds the format's data type. Amounts carry the
-- currency attribute (特殊标记 7, Ccy="CNY"). Rows inside an optional
-- aggregate name its value elements in LoadingCheckField, so the aggregate is
-- written only when one of them has a value. Repeating groups carry their
-- ListGroup number; the batch element of a package (ibpsList.小额循环字段) is
-- repeated once per pending entry instead.

-- 720 小额业务对账申请报文
-- beps.720.001.01: 小额业务对账申请报文, as published.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('720', 1, '<TtlChckInfReq>', '', '<TtlChckInfReq>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'TotalCheckInformationRequest', '', '', ''),
('720', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('720', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('720', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('720', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('720', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('720', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('720', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('720', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('720', 10, 'InstdDrctPty', '', '接收直接参与机构', 0, 4, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('720', 11, 'InstdPty', '', '接收参与机构', 0, 4, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('720', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('720', 13, 'SysCd', '', '系统编号', 0, 3, 'BEPS', '0', '', '', '', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('720', 14, 'Rmk', '', '备注', 0, 3, '', '0', '', '', '256', '', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '', '', ''),
('720', 15, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('720', 16, '<TtlChckInfReqInf>', '', '<TtlChckInfReqInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'TotalCheckInformationRequestInformation1', '', '', ''),
('720', 17, 'ChckDt', '', '对账日期', 0, 3, '', '0', '', '', '10', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'ISODate', '', '', ''),
('720', 18, '</TtlChckInfReqInf>', '', '</TtlChckInfReqInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'TotalCheckInformationRequestInformation1', '', '', ''),
('720', 19, '</TtlChckInfReq>', '', '</TtlChckInfReq>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'TotalCheckInformationRequest', '', '', '');

-- 722 小额业务包明细核对申请报文
-- beps.722.001.01: 小额业务包明细核对申请报文, as published.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('722', 1, '<DtlChckReq>', '', '<DtlChckReq>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'DetailCheckRequest', '', '', ''),
('722', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('722', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('722', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('722', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('722', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('722', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('722', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('722', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('722', 10, 'InstdDrctPty', '', '接收直接参与机构', 0, 4, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('722', 11, 'InstdPty', '', '接收参与机构', 0, 4, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('722', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('722', 13, 'SysCd', '', '系统编号', 0, 3, 'BEPS', '0', '', '', '', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('722', 14, 'Rmk', '', '备注', 0, 3, '', '0', '', '', '256', '', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '', '', ''),
('722', 15, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('722', 16, '<DtlChckReqInf>', '', '<DtlChckReqInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'DetailCheckRequestInformation1', '', '', ''),
('722', 17, 'ChckDt', '', '对账日期', 0, 3, '', '0', '', '', '10', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'ISODate', '', '', ''),
('722', 18, '<DtlChckPmtInf>', '', '<DtlChckPmtInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'DetailCheckPaymentInformation1', '', '', ''),
('722', 19, 'NbOfTxs', '', '明细业务总笔数', 0, 4, '', '0', '', '', '8', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max8NumericText', '', '', ''),
('722', 20, '<DtlChckPmtDtls>', '', '<DtlChckPmtDtls>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'DetailCheckPaymentDetails1', '1', '发送接收标志|轧差日期|轧差场次|报文类型|处理状态', ''),
('722', 21, 'SndRcvTp', '', '发送接收标志', 0, 5, '', '0', '', '', '', 'M', '', 0, 150, 1, '', 0, '', '', '', 1, 0, 'SendReceiveCode1', '1', '发送接收标志|轧差日期|轧差场次|报文类型|处理状态', ''),
('722', 22, 'TxNetgDt', '', '轧差日期', 0, 5, '', '0', '', '', '10', 'M', '', 0, 150, 1, '', 0, '', '', '', 1, 0, 'ISODate', '1', '发送接收标志|轧差日期|轧差场次|报文类型|处理状态', ''),
('722', 23, 'TxNetgRnd', '', '轧差场次', 0, 5, '', '0', '', '', '2', 'M', '', 0, 150, 1, '', 0, '', '', '', 1, 0, 'Max2Text', '1', '发送接收标志|轧差日期|轧差场次|报文类型|处理状态', ''),
('722', 24, 'MT', '', '报文类型', 0, 5, '', '0', '', '', '35', 'M', '', 0, 150, 1, '', 0, '', '', '', 1, 0, 'Max35Text', '1', '发送接收标志|轧差日期|轧差场次|报文类型|处理状态', ''),
('722', 25, 'PrcSts', '', '处理状态', 0, 5, '', '0', '', '', '4', 'M', '', 0, 150, 1, '', 0, '', '', '', 1, 0, 'Max4Text', '1', '发送接收标志|轧差日期|轧差场次|报文类型|处理状态', ''),
('722', 26, '</DtlChckPmtDtls>', '', '</DtlChckPmtDtls>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'DetailCheckPaymentDetails1', '1', '发送接收标志|轧差日期|轧差场次|报文类型|处理状态', ''),
('722', 27, '</DtlChckPmtInf>', '', '</DtlChckPmtInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'DetailCheckPaymentInformation1', '', '', ''),
('722', 28, '<DtlChckMsg>', '', '<DtlChckMsg>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'DetailCheckMessage1', '', '', ''),
('722', 29, 'NbOfTxs', '', '信息明细业务总笔数', 0, 4, '', '0', '', '', '8', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max8NumericText', '', '', ''),
('722', 30, '<DtlChckMsgDtls>', '', '<DtlChckMsgDtls>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 2, 0, 'DetailCheckMessageDetails1', '1', '信息发送接收标志|信息报文类型|接收日期', ''),
('722', 31, 'SndRcvTp', '', '信息发送接收标志', 0, 5, '', '0', '', '', '', 'M', '', 0, 150, 1, '', 0, '', '', '', 2, 0, 'SendReceiveCode1', '1', '信息发送接收标志|信息报文类型|接收日期', ''),
('722', 32, 'MT', '', '信息报文类型', 0, 5, '', '0', '', '', '35', 'M', '', 0, 150, 1, '', 0, '', '', '', 2, 0, 'Max35Text', '1', '信息发送接收标志|信息报文类型|接收日期', ''),
('722', 33, 'RcvDt', '', '接收日期', 0, 5, '', '0', '', '', '10', 'M', '', 0, 150, 1, '', 0, '', '', '', 2, 0, 'ISODate', '1', '信息发送接收标志|信息报文类型|接收日期', ''),
('722', 34, '</DtlChckMsgDtls>', '', '</DtlChckMsgDtls>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 2, 0, 'DetailCheckMessageDetails1', '1', '信息发送接收标志|信息报文类型|接收日期', ''),
('722', 35, '</DtlChckMsg>', '', '</DtlChckMsg>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'DetailCheckMessage1', '', '', ''),
('722', 36, '</DtlChckReqInf>', '', '</DtlChckReqInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'DetailCheckRequestInformation1', '', '', ''),
('722', 37, '</DtlChckReq>', '', '</DtlChckReq>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'DetailCheckRequest', '', '', '');

-- 724 小额业务包下载申请报文
-- beps.724.001.01: 小额业务包下载申请报文, as published.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('724', 1, '<TxDwnldReq>', '', '<TxDwnldReq>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'TransactionDownloadRequest', '', '', ''),
('724', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('724', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('724', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('724', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('724', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('724', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('724', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('724', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('724', 10, 'InstdDrctPty', '', '接收直接参与机构', 0, 4, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('724', 11, 'InstdPty', '', '接收参与机构', 0, 4, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('724', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('724', 13, 'SysCd', '', '系统编号', 0, 3, 'BEPS', '0', '', '', '', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('724', 14, 'Rmk', '', '备注', 0, 3, '', '0', '', '', '256', '', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '', '', ''),
('724', 15, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('724', 16, '<TxDwnldReqInf>', '', '<TxDwnldReqInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'TransactionDownloadRequestInformation1', '', '', ''),
('724', 17, 'NbOfTxs', '', '明细业务总笔数', 0, 3, '', '0', '', '', '8', 'M', '', 0, 150, 1, '', 0, '', '', '', 0, 0, 'Max8NumericText', '', '', ''),
('724', 18, '<DwnldReqTxsDtls>', '', '<DwnldReqTxsDtls>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'DownloadRequestTransactionsDetails1', '', '', ''),
('724', 19, 'SndRcvIp', '', '发送接收标志', 0, 4, '', '0', '', '', '', 'M', '', 0, 150, 1, '', 0, '', '', '', 1, 0, 'SendReceiveCode1', '', '', ''),
('724', 20, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'OriginalGroupHeader1', '', '', ''),
('724', 21, 'OrgnlMsgId', '', '原报文标识号', 0, 5, '', '0', '', '', '35', 'M', '', 0, 150, 1, '', 0, '', '', '', 1, 0, 'Max35Text', '', '', ''),
('724', 22, 'OrgnlInstgPty', '', '原发起参与机构', 0, 5, '', '0', '', '', '14', 'M', '', 0, 150, 1, '', 0, '', '', '', 1, 0, 'Max14Text', '', '', ''),
('724', 23, 'OrgnlMT', '', '原报文类型', 0, 5, '', '0', '', '', '35', 'M', '', 0, 150, 1, '', 0, '', '', '', 1, 0, 'Max35Text', '', '', ''),
('724', 24, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'OriginalGroupHeader1', '', '', ''),
('724', 25, 'PmtId', '', '支付交易序号', 0, 4, '', '0', '', '', '', '', '', 0, 150, 1, '', 0, '', '', '', 1, 0, 'PaymentTypeCode1', '', '', ''),
('724', 26, '</DwnldReqTxsDtls>', '', '</DwnldReqTxsDtls>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'DownloadRequestTransactionsDetails1', '', '', ''),
('724', 27, '</TxDwnldReqInf>', '', '</TxDwnldReqInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'TransactionDownloadRequestInformation1', '', '', ''),
('724', 28, '</TxDwnldReq>', '', '</TxDwnldReq>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'TransactionDownloadRequest', '', '', '');
